// Random configurations through the Calculator: whenever every code fits in a
// byte, the HEX block must carry exactly those bytes at their EEPROM addresses;
// otherwise there is no HEX block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/calculator.h"

namespace korvix {
namespace {

std::vector<int> recordBytes(const std::string& record) {
    std::vector<int> bytes;
    for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
        bytes.push_back(std::stoi(record.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string describe(const WindowInputs& inputs) {
    std::string text = "thresholds";
    for (const auto& t : inputs.thresholds) {
        text += " " + std::to_string(*t);
    }
    return text + ", mode " + std::to_string(inputs.modeIndex) + ", filter " +
           std::to_string(inputs.filterIndex) + ", peak " + std::to_string(*inputs.peakTime);
}

TEST(HexBlockProperty, RecordsHoldTheCodesAtTheirAddresses) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> mode(0, kModeCount - 1);
    std::uniform_int_distribution<int> filter(0, kFilterCount - 1);
    std::uniform_int_distribution<int32_t> peak(0, 3065);
    // Thresholds spread over the useful range of every mode, with some too low for a byte.
    std::uniform_real_distribution<double> logThreshold(0.0, 5.5);

    int encodable = 0;
    for (int run = 0; run < 3000; ++run) {
        WindowInputs inputs;
        for (auto& t : inputs.thresholds) {
            t = std::max(1, static_cast<int32_t>(std::pow(10.0, logThreshold(random))));
        }
        inputs.modeIndex = mode(random);
        inputs.filterIndex = filter(random);
        inputs.peakTime = peak(random);
        SCOPED_TRACE(describe(inputs));

        Calculator calculator;
        calculator.startupTimerFired(WindowInputs::defaults());
        calculator.modeChosen(inputs);
        const Outputs& shown = calculator.shown();
        ASSERT_TRUE(shown.settings);
        // The codes by the formula: 117187.5 / threshold / factor, halves to even.
        Codes codes{};
        for (std::size_t i = 0; i < codes.size(); ++i) {
            codes[i] = static_cast<int32_t>(std::nearbyint(
                117187.5 / *inputs.thresholds[i] /
                kMeasurementModes[static_cast<std::size_t>(inputs.modeIndex)].factor));
        }
        EXPECT_EQ(shown.settings->codes, codes);

        const bool fits = std::all_of(codes.begin(), codes.end(),
                                      [](int32_t code) { return code >= 0 && code <= 255; });
        if (!fits) {
            EXPECT_TRUE(shown.hexBlock.empty());
            continue;
        }
        ++encodable;
        ASSERT_EQ(shown.hexBlock.size(), 5u);
        EXPECT_EQ(shown.hexBlock[4], ":00000001FF");

        std::vector<int> memory(48, -1);  // the bytes at 0x4200..0x422F
        for (int r = 0; r < 3; ++r) {
            const std::string& record = shown.hexBlock[static_cast<std::size_t>(r + 1)];
            ASSERT_EQ(record.size(), 43u) << record;
            const std::vector<int> bytes = recordBytes(record);
            int sum = 0;
            for (int b : bytes) {
                sum += b;
            }
            EXPECT_EQ(sum % 256, 0) << record;
            EXPECT_EQ(bytes[0], 16);
            const int address = bytes[1] * 256 + bytes[2];
            EXPECT_EQ(address, 0x4200 + 16 * r);
            EXPECT_EQ(bytes[3], 0);
            for (int i = 0; i < 16; ++i) {
                memory[static_cast<std::size_t>(address - 0x4200 + i)] =
                    bytes[static_cast<std::size_t>(4 + i)];
            }
        }
        std::vector<int> expected(codes.begin(), codes.end());
        expected.insert(expected.end(), {0, 0, 0, 1 << inputs.filterIndex,
                                         static_cast<int>(std::nearbyint(*inputs.peakTime / 12.0)),
                                         255, 255, 255, 255, 255, 255, 255});
        for (std::size_t i = 0; i < 24; ++i) {
            EXPECT_EQ(memory[2 * i], expected[i]) << "EEPROM byte " << i;
            EXPECT_EQ(memory[2 * i + 1], 0) << "the byte after EEPROM byte " << i;
        }
        // The code column shows the same bytes as two upper-case digits.
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_EQ(std::stoi(shown.codeTexts[i], nullptr, 16), codes[i]);
            EXPECT_EQ(shown.codeTexts[i].size(), 2u);
            EXPECT_EQ(shown.codeTexts[i].find_first_of("abcdef"), std::string::npos);
        }
    }
    EXPECT_GT(encodable, 150) << "the generator must reach the encodable case often";
}

}  // namespace
}  // namespace korvix
