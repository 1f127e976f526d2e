// The texts made from one configuration: the EEPROM code line, the source
// lines, the EEPROM image and the HEX block.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "default_results.h"
#include "firmware/eeprom_image.h"
#include "firmware/text_file.h"
#include "firmware/texts.h"

namespace korvix {
namespace {

// The worked configuration: these codes for LED 1-12, filter 03, peak 1E.
FirmwareSettings workedSettings() {
    // The values come in the order codes, filter byte, peak byte. They differ from the defaults,
    // so a result taken from the wrong settings shows up in the tests that use both.
    return {{0xC8, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19, 0x16, 0x14, 0x12, 0x10}, 0x03, 0x1E};
}

// These constants share a header with the expected EEPROM line, source lines and HEX block used
// below, so a change to a default must go together with all three.
FirmwareSettings defaultSettings() {
    return {test::kDefaultCodes, test::kDefaultFilterByte, test::kDefaultPeakByte};
}

// Used for failure messages only. The codes are printed in decimal because the tests also use
// codes below 0 and above 255; a byte that is not set prints as "none". The worked configuration
// gives "codes 200 100 67 50 40 33 28 25 22 20 18 16, filter 3, peak 30".
std::string describe(const FirmwareSettings& settings) {
    std::string text = "codes";
    for (const int32_t code : settings.codes) {
        text += " " + std::to_string(code);
    }
    const auto byte = [](const std::optional<int32_t>& b) {
        return b ? std::to_string(*b) : std::string("none");
    };
    return text + ", filter " + byte(settings.filterByte) + ", peak " + byte(settings.peakByte);
}

TEST(EepromLine, CodesZeroBytesFilterAndPeakSeparatedByTwoBlanks) {
    // A missing settings byte drops its digits but not the separators around it: without the
    // filter byte four blanks stand between the last 00 and 1E, and without the peak byte the line
    // ends in two blanks. Trimming the line would break the last case.
    const struct {
        const char* name;
        FirmwareSettings settings;
        const char* line;
    } cases[] = {
        {"worked example", workedSettings(),
         "C8  64  43  32  28  21  1C  19  16  14  12  10  00  00  00  03  1E"},
        {"defaults", defaultSettings(), test::kDefaultEepromLine.c_str()},
        // A code of three digits is written whole and moves everything after it.
        {"code 1172 at LED 1",
         {{1172, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19, 0x16, 0x14, 0x12, 0x10}, 0x03, 0x1E},
         "494  64  43  32  28  21  1C  19  16  14  12  10  00  00  00  03  1E"},
        // A settings byte not worked out yet leaves its place empty.
        {"no filter byte",
         {workedSettings().codes, std::nullopt, 0x1E},
         "C8  64  43  32  28  21  1C  19  16  14  12  10  00  00  00    1E"},
        {"no peak byte",
         {workedSettings().codes, 0x03, std::nullopt},
         "C8  64  43  32  28  21  1C  19  16  14  12  10  00  00  00  03  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eepromLine(c.settings), c.line) << c.name;
    }
    // Seventeen values of two digits make 34 characters, and the sixteen gaps of two blanks
    // between them make 32 more.
    EXPECT_EQ(eepromLine(workedSettings()).size(), 66u);
}

TEST(SourceLines, OneLinePerLedWithItsThresholdAndAClosingLine) {
    const std::vector<std::string> lines = sourceLines(defaultSettings(), kDefaultThresholds);
    EXPECT_EQ(lines, test::kDefaultSourceLines);
    // Thirteen lines of 246 characters in all, each ended by CR LF in the file.
    EXPECT_EQ(textFileBytes(lines).size(), 272u);

    // Out-of-range codes, missing bytes and unusual thresholds must still give text: 1172 is
    // written as hexadecimal 494, and a threshold is printed as passed in, sign included, without
    // being checked against its code.
    FirmwareSettings settings = defaultSettings();
    settings.codes[0] = 1172;
    settings.filterByte.reset();
    settings.peakByte.reset();
    std::array<int32_t, kLedCount> thresholds = kDefaultThresholds;
    thresholds[0] = 100;
    thresholds[1] = -500;
    const std::vector<std::string> odd = sourceLines(settings, thresholds);
    ASSERT_EQ(odd.size(), 13u);
    EXPECT_EQ(odd[0], "$494,_   ; 100 y.e.");
    EXPECT_EQ(odd[1], "$75,_   ; -500 y.e.");
    // The closing line holds the three zero bytes, then filter and peak; each missing byte leaves
    // a bare "$" and keeps its comma.
    EXPECT_EQ(odd[12], "$00,$00,$00,$,$");
}

TEST(EepromImage, TheTwentyFourBytesOfTheWorkedExample) {
    const std::optional<EepromImage> image = eepromImage(workedSettings());
    ASSERT_TRUE(image);
    // Twelve codes, three zero bytes, the filter byte at index 15 and the peak byte at index 16
    // make 17 bytes; seven bytes of FF fill the image up to 24.
    const EepromImage expected = {0xC8, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19,
                                  0x16, 0x14, 0x12, 0x10, 0x00, 0x00, 0x00, 0x03,
                                  0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(*image, expected);
    EXPECT_FALSE(eepromImageFaults(workedSettings()).any());
}

TEST(EepromImage, NamesEveryValueThatDoesNotFitItsByte) {
    // LEDs are numbered from 1 and listed in rising order. The two flags cover a byte that is not
    // set as well as one outside 0 to 255, so filter byte 256 is reported just like a missing one.
    const struct {
        const char* name;
        FirmwareSettings settings;
        std::vector<int> leds;
        bool noFilterByte;
        bool noPeakByte;
    } cases[] = {
        {"codes 0 and 255 fit",
         {{0, 255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0x80, 0xFF},
         {},
         false,
         false},
        {"code 256 at LED 1", {{256, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1}, {1}, false, false},
        {"codes 1172 and 586 at LEDs 1 and 3",
         {{1172, 117, 586, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1},
         {1, 3},
         false,
         false},
        {"code -1 at LED 12", {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1}, 1, 1}, {12}, false, false},
        {"no filter byte", {workedSettings().codes, std::nullopt, 1}, {}, true, false},
        {"no peak byte", {workedSettings().codes, 1, std::nullopt}, {}, false, true},
        {"filter byte 256", {workedSettings().codes, 256, 1}, {}, true, false},
        {"peak byte -1", {workedSettings().codes, 1, -1}, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EepromImageFaults faults = eepromImageFaults(c.settings);
        EXPECT_EQ(faults.ledsOutsideByte, c.leds);
        EXPECT_EQ(faults.noFilterByte, c.noFilterByte);
        EXPECT_EQ(faults.noPeakByte, c.noPeakByte);
        // The image and the fault list must agree: an image is made exactly when no fault is
        // named.
        EXPECT_EQ(eepromImage(c.settings).has_value(), !faults.any()) << describe(c.settings);
    }
}

TEST(HexBlockLines, HeaderThreeRecordsAndTheEndRecord) {
    // Each EEPROM byte is followed by a zero byte, so 24 bytes become 48 and fill three records of
    // 16. The last two digits bring the sum of a record's bytes to a multiple of 256: the first
    // record adds up to 625, which leaves 113, and 256 - 113 = 143 is 8F.
    EXPECT_EQ(
        hexBlockLines(*eepromImage(workedSettings())),
        (std::vector<std::string>{"Замените эти строки в файле прошивки Korvix",
                                  ":10420000C800640043003200280021001C0019008F",
                                  ":10421000160014001200100000000000000003004F",
                                  ":104220001E00FF00FF00FF00FF00FF00FF00FF0077", ":00000001FF"}));
    EXPECT_EQ(hexBlockLines(*eepromImage(defaultSettings())), test::kDefaultHexBlock);

    // A record whose bytes add up to a multiple of 256 gets the checksum 00.
    FirmwareSettings settings = workedSettings();
    // Length 10, address bytes 42 and 00 and the code AE add up to 16 + 66 + 174 = 256. Index 1 is
    // the first record, as index 0 holds the header text.
    settings.codes = {0xAE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(hexBlockLines(*eepromImage(settings))[1],
              ":10420000AE00000000000000000000000000000000");
}

}  // namespace
}  // namespace korvix
