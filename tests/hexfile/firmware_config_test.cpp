/*
 * Checks how the 24 EEPROM bytes are laid out in the firmware's address range and how a
 * configuration is read back out of a HEX file. Reading takes two steps: the text is first parsed
 * into a HEX file, then the configuration is taken from it. Addresses without data prevent a
 * configuration and are reported, whereas unexpected fill bytes are only listed beside the
 * configuration that was read.
 */
#include "firmware/eeprom_image.h"

#include <gtest/gtest.h>

#include "firmware/texts.h"
#include "hex_test_files.h"

namespace korvix {
namespace {

TEST(ConfigurationRange, PutsEachEepromByteBeforeAZeroByte) {
    const EepromImage eeprom = {0xC8, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19,
                                0x16, 0x14, 0x12, 0x10, 0x00, 0x00, 0x00, 0x03,
                                0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const ConfigurationRange range = configurationRange(eeprom);
    for (std::size_t i = 0; i < eeprom.size(); ++i) {
        // EEPROM byte i lands at offset 2 * i, so byte 12 is at 0x4218 and byte 23 at 0x422E. The
        // zero after byte 23 ends the range at 0x422F.
        EXPECT_EQ(range[2 * i], eeprom[i]) << "EEPROM byte " << i;
        EXPECT_EQ(range[2 * i + 1], 0x00) << "after EEPROM byte " << i;
    }
    EXPECT_EQ(configurationRangeText(), "0x4200-0x422F");
}

TEST(ReadFirmwareConfiguration, ReadsTheSameConfigurationFromEveryLayout) {
    const std::array<uint8_t, kLedCount> codes = {0xEA, 0x75, 0x4E, 0x3B, 0x2F, 0x27,
                                                  0x21, 0x1D, 0x1A, 0x17, 0x15, 0x14};
    for (const std::string& name : test::completeFixtures()) {
        SCOPED_TRACE(name);
        const HexReading hex = readFirmwareHex(test::fixture(name));
        // Reading the configuration makes sense only after a clean parse, and the next assertion
        // guards the dereferences that follow it.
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
    // Neighbouring missing addresses are joined into one range. The partial file still has
    // 0x4210-0x421F, so two ranges remain, but even that much data gives no configuration.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ConfigurationReading reading =
            readFirmwareConfiguration(readFirmwareHex(test::fixture(test.name)).file);
        EXPECT_FALSE(reading.configuration);
        EXPECT_EQ(addressRangesText(reading.missingAddresses), test.missing);
    }

    // A 01 after the first code, 05 in EEPROM byte 12 (0x4218), 00 in byte 23 (0x422E).
    const HexReading hex = readFirmwareHex(
        ":10420000C801640043003200280021001C0019008E\n"
        ":10421000160014001200100005000000000003004A\n"
        ":104220001E00FF00FF00FF00FF00FF00FF00000076\n"
        ":00000001FF\n");
    ASSERT_FALSE(hex.error) << hex.error->message();
    const ConfigurationReading reading = readFirmwareConfiguration(hex.file);
    ASSERT_TRUE(reading.configuration);
    // Fill is judged by position: the byte after a code and EEPROM byte 12 should be 00, while
    // byte 23 should be FF, so a 00 there is listed. The configuration is still returned.
    EXPECT_EQ(addressRangesText(reading.configuration->unexpectedFill), "0x4201, 0x4218, 0x422E");
}

}  // namespace
}  // namespace korvix
