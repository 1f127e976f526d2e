/*
 * Checks each stage that turns LED codes, filter and peak into output: the spaced line, the
 * 48-digit EEPROM image, the HEX block, the source text and the bytes of the final file. The
 * builders pull their input through callbacks and announce results through others, so a test
 * connects the callbacks first, then calls build or rebuild, and then reads what was collected.
 * One worked configuration feeds the line and image tests, and its image feeds the HEX block
 * tests. The last tests cover replacing a file in one step and keeping the old one on failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/eeprom_image_builder.h"
#include "output/eeprom_line_builder.h"
#include "output/hex_block_builder.h"
#include "output/source_text_builder.h"
#include "output/text_file.h"
#include "tests/support/temporary_folder.h"

namespace korvix {
namespace {

// The worked configuration: these code texts for LED 1-12, filter 03, peak 1E.
struct WorkedSettings {
    std::array<std::string, 12> codes = {"C8", "64", "43", "32", "28", "21",
                                         "1C", "19", "16", "14", "12", "10"};
    Value filter{"03"};
    Value peak{"1E"};

    // The callbacks hold a pointer to this object, so it must outlive the builder's use of them.
    // They read the fields at each call, so a test can change a field and build again without
    // reconnecting.
    void connect(EepromLineBuilder& builder) {
        // LEDs are numbered from 1, the array from 0.
        builder.code = [this](int led) { return Value(codes[static_cast<std::size_t>(led - 1)]); };
        builder.filter = [this] { return filter; };
        builder.peak = [this] { return peak; };
    }
};

constexpr const char* kWorkedImage = "C864433228211C1916141210000000031EFFFFFFFFFFFFFF";

TEST(EepromLineBuilder, JoinsCodesZeroBytesFilterAndPeakWithTwoBlanks) {
    WorkedSettings settings;
    EepromLineBuilder builder;
    settings.connect(builder);
    std::vector<std::string> built;
    builder.lineBuilt = [&](const std::string& line) { built.push_back(line); };

    builder.build();
    builder.build();
    const std::string expected =
        "C8  64  43  32  28  21  1C  19  16  14  12  10  00  00  00  03  1E";
    EXPECT_EQ(builder.line(), expected);
    // 17 two-digit values take 34 characters and the 16 gaps of two blanks take 32, which makes
    // 66.
    EXPECT_EQ(expected.size(), 66u);
    // The callback fires on each build, even when the text has not changed.
    EXPECT_EQ(built, (std::vector<std::string>{expected, expected}));

    settings.codes[0] = "494";  // a three-digit code moves everything after it
    settings.filter = Value();  // a missing filter leaves four blanks
    builder.build();
    EXPECT_EQ(builder.line(), "494  64  43  32  28  21  1C  19  16  14  12  10  00  00  00    1E");
}

TEST(SettingsCable, PassesEveryRequestOnToTheCurrentSource) {
    WorkedSettings settings;
    EepromLineBuilder builder;
    settings.connect(builder);
    builder.build();
    settings.codes[3] = "AA";  // changed after the build: the cable follows, the line does not
    // Items count from 0, so item 3 is the code of LED 4. Items 0 to 11 are codes, 12 is the
    // filter and 13 the peak; the indexes tried on either side of that range give none.
    EXPECT_EQ(builder.settings().item(3).toString(), "AA");
    EXPECT_NE(builder.line().find("  32  "), std::string::npos);
    EXPECT_EQ(builder.settings().item(12).toString(), "03");
    EXPECT_EQ(builder.settings().item(13).toString(), "1E");
    EXPECT_TRUE(builder.settings().item(14).isNone());
    EXPECT_TRUE(builder.settings().item(-1).isNone());
}

TEST(EepromImageBuilder, LaysOutTheTwentyFourBytes) {
    WorkedSettings settings;
    EepromLineBuilder line;
    settings.connect(line);
    EepromImageBuilder image;
    // The image takes its values from the line builder's settings, not from its text, so this test
    // never has to build the line.
    image.settings = [&](int item) { return line.settings().item(item); };
    std::vector<std::string> built;
    image.imageBuilt = [&](const std::string& text) { built.push_back(text); };

    image.build();
    EXPECT_EQ(image.image(), kWorkedImage);
    EXPECT_EQ(built, std::vector<std::string>{kWorkedImage});
    EXPECT_TRUE(isCompleteEepromImage(image.image()));

    settings.peak = Value();
    image.build();
    // A missing peak adds no digits and nothing pads it, so the image is one byte short and the
    // filling FF bytes move forward. The completeness check catches this by length.
    EXPECT_EQ(image.image().size(), 46u);
    EXPECT_FALSE(isCompleteEepromImage(image.image()));
}

TEST(EepromImage, OnlyFortyEightHexDigitsAreComplete) {
    // Small hex digits are accepted as well as capitals.
    EXPECT_TRUE(isCompleteEepromImage(std::string(48, 'f')));
    EXPECT_FALSE(isCompleteEepromImage(std::string(47, 'F')));
    EXPECT_FALSE(isCompleteEepromImage(std::string(49, 'F')));
    EXPECT_FALSE(isCompleteEepromImage(std::string(47, 'F') + "G"));
}

// Runs a HexBlockBuilder on an image and collects what the window's list would hold.
std::vector<std::string> hexBlock(const std::string& image, int* started = nullptr) {
    // Both the image callback and the argument of rebuild supply the same text. The start callback
    // empties the list, as a window would, and the optional counter shows whether it ran even when
    // no lines follow.
    HexBlockBuilder builder;
    std::vector<std::string> lines;
    builder.image = [&] { return image; };
    builder.blockStarted = [&](const Value&) {
        lines.clear();
        if (started != nullptr) {
            ++*started;
        }
    };
    builder.lineReady = [&](int number) {
        // Lines must arrive in order from 0, and each is read from the builder while its callback
        // runs.
        EXPECT_EQ(number, static_cast<int>(lines.size()));
        lines.push_back(builder.currentLine());
    };
    builder.rebuild(Value(image));
    return lines;
}

TEST(HexBlockBuilder, BuildsHeaderThreeRecordsAndEndRecord) {
    // Each record carries eight image bytes, each followed by 00, so three records cover all 24.
    // In the first, the bytes before the checksum add up to 625, which is 113 modulo 256, and 256
    // - 113 = 143 is 8F.
    EXPECT_EQ(
        hexBlock(kWorkedImage),
        (std::vector<std::string>{"Замените эти строки в файле прошивки Korvix",
                                  ":10420000C800640043003200280021001C0019008F",
                                  ":10421000160014001200100000000000000003004F",
                                  ":104220001E00FF00FF00FF00FF00FF00FF00FF0077", ":00000001FF"}));
}

TEST(HexBlockBuilder, RefusesAnImageThatWouldShiftBytes) {
    // A three-digit code (threshold 100 at factor 1) or an eight-digit one
    // would move every later byte to a wrong EEPROM address.
    const std::string longImage = "494644332282" + std::string(kWorkedImage).substr(12) + "0";
    const std::string negativeImage = "FFFFFF16" + std::string(kWorkedImage).substr(2);
    // The images have 49, 54, 46 and 0 digits instead of 48. All are refused as a whole, so no
    // partial block appears.
    for (const std::string& image :
         {longImage, negativeImage, std::string(kWorkedImage).substr(2), std::string()}) {
        int started = 0;
        EXPECT_TRUE(hexBlock(image, &started).empty()) << image;
        EXPECT_EQ(started, 1) << "the list is still emptied";
    }
}

TEST(ChecksumAppender, TwosComplementOfTheTwentyBytes) {
    // The checksum is 256 minus the byte sum, modulo 256. For ":10420000" the sum is 10 + 42 = 52
    // hex, and 100 - 52 = AE. Pairs that are not hex digits add nothing, so "zz" gives AE too.
    const struct {
        const char* record;
        const char* checksum;
    } cases[] = {
        {":10420000C800640043003200280021001C001900", "8F"},
        {":10420000AE00000000000000000000000000000000", "00"},  // sum 0x100
        {":10420000c800640043003200280021001c001900", "8F"},    // small digits count the same
        {":10420000", "AE"},                                    // missing pairs count 0
        {":104200zz", "AE"},
        {":00000000", "00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChecksumAppender::checksum(c.record), c.checksum) << c.record;
    }
}

TEST(HexRecordBuilder, FollowsEachImageByteWithAZeroByte) {
    const HexRecordBuilder builder(":10421000");
    // The constructor takes the record's fixed start: count, address and type. The result is 41
    // characters long and has no checksum yet.
    EXPECT_EQ(builder.build("1600140012001000"), ":1042100016000000140000001200000010000000");
    // A short slice: the missing digits contribute nothing but their "00".
    EXPECT_EQ(builder.build("160014001200100"), ":104210001600000014000000120000001000000");
}

// Runs a SourceTextBuilder and returns the memo's lines.
std::vector<std::string> sourceLines(SourceTextBuilder& builder) {
    std::vector<std::string> lines;
    // These callbacks refer to the local list, which is gone once the function returns. Every
    // rebuild in a test must therefore go through this helper, which installs fresh ones.
    builder.clear = [&](const Value&) { lines.clear(); };
    builder.line = [&](const std::string& line) { lines.push_back(line); };
    builder.rebuild();
    return lines;
}

TEST(SourceTextBuilder, OneLinePerLedAndAClosingLine) {
    const char* codes[] = {"EA", "75", "4E", "3B", "2F", "27", "21", "1D", "1A", "17", "15", "14"};
    std::array<Value, 12> thresholds;
    for (int i = 0; i < 12; ++i) {
        thresholds[static_cast<std::size_t>(i)] = Value(int32_t{500 * (i + 1)});
    }
    Value filter("01");
    Value peak("2A");
    SourceTextBuilder builder;
    // The sources are captured by reference, so the changes made further down take effect at the
    // next rebuild.
    builder.code = [&](int led) { return Value(codes[led - 1]); };
    builder.threshold = [&](int led) { return thresholds[static_cast<std::size_t>(led - 1)]; };
    builder.filter = [&] { return filter; };
    builder.peak = [&] { return peak; };

    std::vector<std::string> lines = sourceLines(builder);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "$EA,_   ; 500 y.e.");
    EXPECT_EQ(lines[11], "$14,_   ; 6000 y.e.");
    EXPECT_EQ(lines[12], "$00,$00,$00,$01,$2A");
    // The first line has 18 characters, the next eleven have 19 and the closing one 19. With CR LF
    // that is 20 + 11 * 21 + 21 = 272 bytes.
    EXPECT_EQ(textFileBytes(lines).size(), 272u);
    EXPECT_EQ(sourceLines(builder).size(), 13u);  // a second rebuild replaces, never adds

    // Unlike the HEX block, the source text refuses nothing: a three-digit code or a negative
    // threshold is written as it is, and a missing value leaves its place empty, down to a bare
    // "$".
    codes[0] = "494";
    thresholds[0] = Value(int32_t{100});
    thresholds[1] = Value(int32_t{-500});
    thresholds[2] = Value();  // a box that holds no number
    filter = Value();
    peak = Value();
    lines = sourceLines(builder);
    EXPECT_EQ(lines[0], "$494,_   ; 100 y.e.");
    EXPECT_EQ(lines[1], "$75,_   ; -500 y.e.");
    EXPECT_EQ(lines[2], "$4E,_   ;  y.e.");
    EXPECT_EQ(lines[12], "$00,$00,$00,$,$");
}

TEST(TextFile, LinesEndInCrLfAndCyrillicIsWindows1251) {
    // An empty line still gets its own CR LF, and so does the last line.
    EXPECT_EQ(textFileBytes({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(toWindows1251("Замените Korvix"), "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 Korvix");
    // Ё and ё lie outside the unbroken run from А (C0) to я (FF), so they need their own mapping.
    EXPECT_EQ(toWindows1251("ЁёАяЯ"), "\xA8\xB8\xC0\xFF\xDF");
    // A character without a mapping here becomes one "?", not one for each of its UTF-8 bytes.
    EXPECT_EQ(toWindows1251("€"), "?");
}

class AtomicWrite : public ::testing::Test {
protected:
    test::TemporaryFolder m_folder;
};

TEST_F(AtomicWrite, ReplacesTheWholeOlderFileAndLeavesNoTemporaryFile) {
    const auto file = m_folder / "Config_EEPROM_Korvix.txt";
    // The old content is much longer than the new five bytes, so any remainder of it would show.
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    // The result is an error value, so false means success.
    EXPECT_FALSE(writeFileAtomically(file, "new\r\n"));
    EXPECT_EQ(test::fileContents(file), "new\r\n");
    // Counts the folder's entries: exactly one means that only the target is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AtomicWrite, AFailureReportsTheReasonAndKeepsTheOlderFile) {
    const auto missingFolder = m_folder / "missing" / "out.txt";
    EXPECT_EQ(writeFileAtomically(missingFolder, "x"), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    const auto folderInTheWay = m_folder / "folder";
    std::filesystem::create_directory(folderInTheWay);
    // A file cannot take the place of a folder, so the write fails with the target still there.
    EXPECT_TRUE(writeFileAtomically(folderInTheWay, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    // The single entry is the folder itself. Neither failed write may leave a temporary file or
    // create the missing folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace korvix
