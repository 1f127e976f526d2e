// Random configurations through the whole chain: whenever every code fits in a
// byte, the HEX block must carry exactly those bytes at their EEPROM addresses.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "calc/mode_table.h"
#include "cli/command_line.h"

namespace korvix {
namespace {

// Starts at index 1 to skip the colon and reads two hex digits at a time; a lone last digit is
// ignored. ":00000001FF" gives 0, 0, 0, 1, 255.
std::vector<int> recordBytes(const std::string& record) {
    std::vector<int> bytes;
    for (std::size_t i = 1; i + 1 < record.size(); i += 2) {
        bytes.push_back(std::stoi(record.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string describe(const cli::Configuration& c) {
    std::string text = "thresholds";
    for (int32_t t : c.thresholds) {
        text += " " + std::to_string(t);
    }
    return text + " mode " + std::to_string(c.mode) + " filter " + std::to_string(c.filter) +
           " peak " + std::to_string(c.peakTime);
}

TEST(HexBlockProperty, RecordsHoldTheCodesAtTheirAddresses) {
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may map the engine's numbers differently in another one.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> mode(0, kModeCount - 1);
    std::uniform_int_distribution<int> filter(0, 7);
    std::uniform_int_distribution<int32_t> peak(0, 3065);
    // Thresholds spread over the useful range of every mode, with some too low for a byte.
    std::uniform_real_distribution<double> logThreshold(0.0, 5.5);

    int encodable = 0;
    for (int run = 0; run < 3000; ++run) {
        cli::Configuration c;
        for (int32_t& t : c.thresholds) {
            // Drawing the exponent evenly gives each power of ten the same share: 2.0 gives 100,
            // and 5.5 gives about 316000.
            t = std::max(1, static_cast<int32_t>(std::pow(10.0, logThreshold(random))));
        }
        c.mode = mode(random);
        c.filter = filter(random);
        c.peakTime = peak(random);
        const cli::Outputs out = cli::compute(c);
        // Adds the configuration to any failure reported later in this pass of the loop.
        SCOPED_TRACE(describe(c));

        const bool fits = std::all_of(out.codes.begin(), out.codes.end(),
                                      [](int32_t code) { return code >= 0 && code <= 255; });
        if (!fits) {
            // One code outside a byte suppresses the whole block, header and end record included.
            EXPECT_TRUE(out.hexLines.empty());
            continue;
        }
        ++encodable;
        // This must be an ASSERT, because the lines are indexed below.
        ASSERT_EQ(out.hexLines.size(), 5u);
        EXPECT_EQ(out.hexLines[4], ":00000001FF");

        // The -1 marks a byte that no record has written, so a gap cannot pass as a 0.
        std::vector<int> memory(48, -1);  // the bytes at 0x4200..0x422F
        for (int r = 0; r < 3; ++r) {
            const std::string& record = out.hexLines[static_cast<std::size_t>(r + 1)];
            ASSERT_EQ(record.size(), 43u) << record;
            const std::vector<int> bytes = recordBytes(record);
            int sum = 0;
            for (int b : bytes) {
                sum += b;
            }
            // The sum includes the checksum, which brings it to a multiple of 256.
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
        std::vector<int> expected;
        for (int32_t code : out.codes) {
            expected.push_back(code);
        }
        // Twelve values follow the twelve codes. nearbyint rounds halves to even by default, so a
        // peak of 6 gives 0 and 18 gives 2.
        expected.insert(expected.end(), {0, 0, 0, 1 << c.filter,
                                         static_cast<int>(std::nearbyint(c.peakTime / 12.0)), 255,
                                         255, 255, 255, 255, 255, 255});
        for (std::size_t i = 0; i < 24; ++i) {
            // Each EEPROM byte takes two addresses, the value at the even one and a zero after it:
            // byte 12 is at 0x4218.
            EXPECT_EQ(memory[2 * i], expected[i]) << "EEPROM byte " << i;
            EXPECT_EQ(memory[2 * i + 1], 0) << "the byte after EEPROM byte " << i;
        }
        char text[3];
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(out.codes[0]));
        EXPECT_EQ(out.codeTexts[0], text);
    }
    // Passes that do not fit skip the record checks, so without this limit the test could succeed
    // having checked almost nothing.
    EXPECT_GT(encodable, 150) << "the generator must reach the encodable case often";
}

}  // namespace
}  // namespace korvix
