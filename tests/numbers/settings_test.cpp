// The two settings bytes: the RC filter of the filter list and the peak
// indicator's glow/decay time.
#include "numbers/settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace korvix {
namespace {

TEST(FilterByte, TwoToThePowerOfTheListEntry) {
    const struct {
        int index;
        int32_t byte;
    } cases[] = {
        {0, 0x01},
        {1, 0x02},
        {2, 0x04},
        {3, 0x08},
        {4, 0x10},
        {5, 0x20},
        {6, 0x40},
        {7, 0x80},
        // No entry chosen: 2^-1 = 0.5 rounds to the even 0.
        {-1, 0x00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filterByte(c.index), c.byte) << "entry " << c.index;
    }
}

TEST(FilterByte, EveryByteOfAnEntryLeadsBackToIt) {
    for (int32_t byte = -1; byte <= 256; ++byte) {
        const std::optional<int> index = filterIndexOfByte(byte);
        if (index) {
            EXPECT_EQ(filterByte(*index), byte);
        } else {
            EXPECT_TRUE(byte <= 0 || byte > 0x80 || (byte & (byte - 1)) != 0)
                << "the power of two " << byte << " has its entry";
        }
    }
}

TEST(PeakByte, TimeDividedByTwelveWhileItFitsAByte) {
    const struct {
        int32_t milliseconds;
        std::optional<int32_t> byte;  // none: refused
    } cases[] = {
        {500, 0x2A},           // 41.67
        {3060, 0xFF},          // 255
        {3065, 0xFF},          // 255.42
        {3066, std::nullopt},  // 255.5 rounds to the even 256
        {6, 0x00},             // 0.5 rounds to the even 0
        {18, 0x02},            // 1.5
        {30, 0x02},            // 2.5
        {0, 0x00},
        {-1, std::nullopt},  // a negative time means nothing to the firmware
        {-12, std::nullopt},
        {std::numeric_limits<int32_t>::min(), std::nullopt},
        {std::numeric_limits<int32_t>::max(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(peakByte(c.milliseconds), c.byte) << c.milliseconds << " ms";
    }
    EXPECT_TRUE(peakByte(kLongestPeakTime));
    EXPECT_FALSE(peakByte(kLongestPeakTime + 1));
}

TEST(PeakByte, TheTimeOfEveryByteGivesTheByteBack) {
    for (int32_t byte = 0; byte <= 255; ++byte) {
        EXPECT_EQ(peakByte(peakTimeOfByte(byte)), byte) << byte;
    }
}

}  // namespace
}  // namespace korvix
