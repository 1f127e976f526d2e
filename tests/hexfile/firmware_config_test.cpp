#include "output/firmware_config.h"

#include <gtest/gtest.h>

#include "calc/mode_table.h"
#include "calc/peak_setting.h"
#include "hex_test_files.h"

namespace korvix {
namespace {

TEST(ConfigurationRange, PutsEachEepromByteBeforeAZeroByte) {
    const auto range = configurationRange("C864433228211C1916141210000000031EFFFFFFFFFFFFFF");
    ASSERT_TRUE(range);
    const uint8_t eeprom[24] = {0xC8, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19,
                                0x16, 0x14, 0x12, 0x10, 0x00, 0x00, 0x00, 0x03,
                                0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ((*range)[2 * i], eeprom[i]) << "EEPROM byte " << i;
        EXPECT_EQ((*range)[2 * i + 1], 0x00) << "after EEPROM byte " << i;
    }
    // A code text of three digits (code 1172) would move every later byte.
    EXPECT_FALSE(configurationRange("49464433228211C1916141210000000031EFFFFFFFFFFFFFF"));
    EXPECT_FALSE(configurationRange("C864433228211C1916141210000000031EFFFFFFFFFFFF"));
}

TEST(ReadFirmwareConfiguration, ReadsTheSameConfigurationFromEveryLayout) {
    const std::array<uint8_t, kLedCount> codes = {0xEA, 0x75, 0x4E, 0x3B, 0x2F, 0x27,
                                                  0x21, 0x1D, 0x1A, 0x17, 0x15, 0x14};
    for (const std::string& name : test::completeFixtures()) {
        SCOPED_TRACE(name);
        const HexReading hex = readIntelHex(test::fixture(name));
        ASSERT_FALSE(hex.error);
        const ConfigurationReading reading = readFirmwareConfiguration(hex.file);
        ASSERT_TRUE(reading.configuration);
        EXPECT_EQ(reading.configuration->codes, codes);
        EXPECT_EQ(reading.configuration->filterByte, 0x01);
        EXPECT_EQ(reading.configuration->peakByte, 0x2A);
        EXPECT_TRUE(reading.configuration->unexpectedFill.empty());
    }
}

TEST(ReadFirmwareConfiguration, NamesWhatIsMissingOrUnexpected) {
    const struct {
        const char* name;
        const char* missing;
    } cases[] = {
        {"firmware_partial_lf.hex", "0x4200-0x420F, 0x4220-0x422F"},
        {"firmware_no_eeprom_crlf.hex", "0x4200-0x422F"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ConfigurationReading reading =
            readFirmwareConfiguration(readIntelHex(test::fixture(test.name)).file);
        EXPECT_FALSE(reading.configuration);
        EXPECT_EQ(addressRangesText(reading.missingAddresses), test.missing);
    }

    // A 01 after the first code, 05 in EEPROM byte 12 (0x4218), 00 in byte 23 (0x422E).
    const HexReading hex = readIntelHex(
        ":10420000C801640043003200280021001C0019008E\n"
        ":10421000160014001200100005000000000003004A\n"
        ":104220001E00FF00FF00FF00FF00FF00FF00000076\n"
        ":00000001FF\n");
    ASSERT_FALSE(hex.error) << hex.error->message;
    const ConfigurationReading reading = readFirmwareConfiguration(hex.file);
    ASSERT_TRUE(reading.configuration);
    EXPECT_EQ(addressRangesText(reading.configuration->unexpectedFill), "0x4201, 0x4218, 0x422E");
}

// Whether every code can be written back from a whole threshold decides what
// read's option line can offer, so this runs over every code of every mode.
TEST(ThresholdForCode, GivesTheCodeBackWheneverAnyThresholdDoes) {
    for (int mode = 0; mode < kModeCount; ++mode) {
        const double factor = measurementModes()[static_cast<std::size_t>(mode)].factor.toReal();
        for (int32_t code = 1; code <= 255; ++code) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", code " + std::to_string(code));
            const std::optional<int32_t> threshold = thresholdForCode(code, factor);
            if (threshold) {
                EXPECT_GE(*threshold, 1);
                EXPECT_EQ(eepromCode(static_cast<double>(*threshold), factor), code);
                continue;
            }
            // The codes of neighbouring thresholds jump over this one.
            int32_t below = 1;
            while (eepromCode(static_cast<double>(below + 1), factor) > code) {
                ++below;
            }
            EXPECT_GT(eepromCode(static_cast<double>(below), factor), code);
            EXPECT_LT(eepromCode(static_cast<double>(below + 1), factor), code);
            // Only the larger factors have such gaps, so reading in rpm always works.
            EXPECT_GE(mode, 2);
        }
    }
    EXPECT_EQ(thresholdForCode(0, 1.0), std::nullopt);
    EXPECT_EQ(thresholdForCode(234, 1.0), 501);
    EXPECT_EQ(thresholdForCode(12, 166.6666666), 59);
    EXPECT_EQ(thresholdForCode(240, 60.0), std::nullopt);
}

TEST(FirmwareSettingsBytes, MapBackToTheirListEntryAndTime) {
    for (int byte = 0; byte <= 255; ++byte) {
        SCOPED_TRACE(byte);
        const std::optional<int> index = filterIndexOfByte(static_cast<uint8_t>(byte));
        if (index) {
            EXPECT_EQ(1 << *index, byte);
        } else {
            EXPECT_TRUE(byte == 0 || (byte & (byte - 1)) != 0) << "a power of two has its entry";
        }
        EXPECT_EQ(peakByte(peakTimeOfByte(static_cast<uint8_t>(byte))), byte);
    }
}

}  // namespace
}  // namespace korvix
