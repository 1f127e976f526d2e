/*
 * Drives the calculator's switchboard through a window without a screen: a test writes a field of
 * the window, calls the matching event on the board, and reads back the codes, texts, HEX block,
 * chart, warning frames and messages. The fixture fires the start-up timer first, because until
 * then the texts show only 0. Window and board live together for one test, so each event builds on
 * the state left by the one before. Refused input must leave the previous outputs standing, hence
 * the repeated comparison with one set of default results. The saving tests compare the bytes on
 * disk.
 */
#include "app/switchboard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/headless_window.h"
#include "output/text_file.h"
#include "tests/support/temporary_folder.h"

namespace korvix {
namespace {

// Each code is 117187.5 divided by the threshold and rounded: 500 gives 234.375, so 234 or EA, and
// 6000 gives 19.53, so 20 or 14.
const std::vector<std::string> kDefaultCodes = {"EA", "75", "4E", "3B", "2F", "27",
                                                "21", "1D", "1A", "17", "15", "14"};
// Intel HEX below a heading. The codes are 16-bit words with the low byte first, so EA is stored
// as EA00. The checksum brings the sum of a record's bytes to 0 modulo 256: the first record adds
// up to 2CE, hence 32.
const std::vector<std::string> kDefaultHexLines = {
    "Замените эти строки в файле прошивки Korvix",
    ":10420000EA0075004E003B002F00270021001D0032",
    ":104210001A001700150014000000000000000100"
    "43",
    ":104220002A00FF00FF00FF00FF00FF00FF00FF006B",
    ":00000001FF",
};
const std::vector<std::string> kDefaultSourceLines = {
    "$EA,_   ; 500 y.e.",  "$75,_   ; 1000 y.e.", "$4E,_   ; 1500 y.e.", "$3B,_   ; 2000 y.e.",
    "$2F,_   ; 2500 y.e.", "$27,_   ; 3000 y.e.", "$21,_   ; 3500 y.e.", "$1D,_   ; 4000 y.e.",
    "$1A,_   ; 4500 y.e.", "$17,_   ; 5000 y.e.", "$15,_   ; 5500 y.e.", "$14,_   ; 6000 y.e.",
    "$00,$00,$00,$01,$2A"};
constexpr const char* kDefaultLine =
    "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";

// The separator goes between lines only, so there is no final line break, unlike in a saved file.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\r\n") + line;
    }
    return text;
}

std::vector<std::string> codeColumn(const HeadlessWindow& window) {
    return {window.codeTexts.begin(), window.codeTexts.end()};
}

// The calculator as a user meets it: a window, its switchboard, and the first
// calculation made by the start-up timer.
class CalculatorWindow : public ::testing::Test {
protected:
    void SetUp() override { m_board.startupTimerFired(); }

    // LEDs count from 1, the window's texts from 0. The text is set first, because the event
    // passes only the LED's number and the board reads the text from the window.
    void typeThreshold(int led, const std::string& text) {
        m_window.thresholdTexts[static_cast<std::size_t>(led - 1)] = text;
        m_board.thresholdChanged(led);
    }
    void typePeakTime(const std::string& text) {
        m_window.peakTime = text;
        m_board.peakTimeChanged();
    }
    void chooseMode(int index) {
        m_window.mode = index;
        m_board.modeChosen();
    }
    void expectDefaultsShown() const {
        EXPECT_EQ(codeColumn(m_window), kDefaultCodes);
        EXPECT_EQ(m_window.eepromLine, kDefaultLine);
        EXPECT_EQ(m_window.sourceText, joined(kDefaultSourceLines));
        EXPECT_EQ(m_window.hexLines, kDefaultHexLines);
    }

    // Must stay declared before the board, which is built with a reference to it: members are
    // initialised in this order.
    HeadlessWindow m_window;
    Switchboard m_board{m_window};
};

// Does without the fixture, whose SetUp would already have fired the timer.
TEST(CalculatorStart, NothingIsCalculatedBeforeTheStartupTimer) {
    HeadlessWindow window;
    Switchboard board(window);
    EXPECT_EQ(codeColumn(window), std::vector<std::string>(12, "0"));
    EXPECT_EQ(window.eepromLine, "0");
    EXPECT_EQ(window.sourceText, joined(std::vector<std::string>(12, "0")));
    EXPECT_EQ(board.sourceText(), window.sourceText);
    EXPECT_TRUE(window.chartPoints.empty());
    EXPECT_FALSE(window.thresholdWarning);
    EXPECT_FALSE(window.peakWarning);
}

TEST_F(CalculatorWindow, TheStartupTimerShowsTheDefaultsOutputs) {
    expectDefaultsShown();
    // The points are the thresholds that the rounded codes really give: 117187.5 / 234 is 500.8,
    // so 501, and 117187.5 / 20 is 5859, not 6000. Twelve codes make thirteen points because the
    // first value appears twice.
    EXPECT_EQ(m_window.chartPoints,
              (std::vector<std::optional<int32_t>>{501, 501, 1002, 1502, 1986, 2493, 3005, 3551,
                                                   4041, 4507, 5095, 5580, 5859}));
    EXPECT_EQ(m_window.chartMinimum, 500.0);
    EXPECT_EQ(m_window.chartMaximum, 6000.0);
    EXPECT_FALSE(m_window.thresholdWarning);
    EXPECT_FALSE(m_window.peakWarning);
    EXPECT_TRUE(m_window.messages.empty());
    EXPECT_EQ(m_board.sourceLines(), kDefaultSourceLines);
}

TEST_F(CalculatorWindow, AThresholdChangeRecalculatesEverything) {
    typeThreshold(1, "625");
    // 117187.5 / 625 is exactly 187.5, and the half goes to the even neighbour 188, or BC.
    EXPECT_EQ(m_window.codeTexts[0], "BC");
    EXPECT_EQ(m_window.eepromLine.substr(0, 4), "BC  ");
    // BC is 2E less than EA, so the checksum grows by 2E, from 32 to 60.
    EXPECT_EQ(m_window.hexLines.at(1), ":10420000BC0075004E003B002F00270021001D0060");
    EXPECT_EQ(m_board.sourceLines().front(), "$BC,_   ; 625 y.e.");
    EXPECT_EQ(m_window.chartMinimum, 625.0);
    typeThreshold(12, "$1770");  // 6000 typed in hexadecimal
    EXPECT_EQ(m_window.codeTexts[11], "14");
    EXPECT_EQ(m_board.sourceLines()[11], "$14,_   ; 6000 y.e.");
}

TEST_F(CalculatorWindow, AZeroThresholdRaisesTheFrameAndKeepsTheOutputs) {
    // A typed threshold is checked before the calculation, so this 0 raises the frame without
    // reaching the formula.
    typeThreshold(5, "0");
    EXPECT_TRUE(m_window.thresholdWarning);
    EXPECT_TRUE(m_window.messages.empty());
    expectDefaultsShown();

    // A mode change skips the check: the calculation meets the 0, once for the
    // filter's and once for the peak's announcement.
    chooseMode(1);
    ASSERT_EQ(m_window.messages.size(), 2u);
    for (const auto& message : m_window.messages) {
        EXPECT_EQ(message.caption, "String-Debug");
        EXPECT_EQ(message.text,
                  "Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - 1:15");
    }
    // The failed calculation must not leave some outputs updated; the new mode shows only once the
    // threshold is valid again.
    expectDefaultsShown();
    EXPECT_TRUE(m_window.thresholdWarning);

    typeThreshold(5, "2500");
    EXPECT_FALSE(m_window.thresholdWarning);
    EXPECT_EQ(m_window.codeTexts[0], "9C");  // mode 1 is now in use: 234.375 / 1.5
}

TEST_F(CalculatorWindow, ANegativeThresholdRaisesTheFrameWithoutMessages) {
    typeThreshold(2, "-1000");
    EXPECT_TRUE(m_window.thresholdWarning);
    // Dividing by a negative number is no error, so the recalculation reports nothing, yet the
    // outputs still keep their old values.
    chooseMode(0);
    EXPECT_TRUE(m_window.messages.empty());
    EXPECT_TRUE(m_window.thresholdWarning);
    expectDefaultsShown();
}

TEST_F(CalculatorWindow, APeakTimeOutOfRangeKeepsThePreviousByte) {
    // The byte is the time divided by 12 and rounded: 3066 gives 255.5, which rounds to 256 and no
    // longer fits, while 3060 gives exactly 255, or FF. At the other end, -12 gives -1.
    typePeakTime("3066");
    EXPECT_TRUE(m_window.peakWarning);
    expectDefaultsShown();
    typePeakTime("-12");
    EXPECT_TRUE(m_window.peakWarning);
    expectDefaultsShown();
    typePeakTime("3060");
    EXPECT_FALSE(m_window.peakWarning);
    // An entry takes four columns, two digits and two spaces, so column 60 starts the sixteenth
    // entry, the filter byte, with the peak byte after it.
    EXPECT_EQ(m_window.eepromLine.substr(60), "01  FF");
    EXPECT_EQ(m_board.sourceLines().back(), "$00,$00,$00,$01,$FF");
    EXPECT_EQ(m_window.hexLines.at(3), ":10422000FF00FF00FF00FF00FF00FF00FF00FF0096");
}

TEST_F(CalculatorWindow, AFilterChoiceReachesEveryOutput) {
    // The filter byte has the bit of the chosen index set: 1 shifted left by 7 is 80.
    m_window.filter = 7;
    m_board.filterChosen();
    EXPECT_EQ(m_window.eepromLine.substr(60), "80  2A");
    EXPECT_EQ(m_board.sourceLines().back(), "$00,$00,$00,$80,$2A");
    EXPECT_EQ(m_window.hexLines.at(2),
              ":104210001A00170015001400000000000000800"
              "0C4");
}

TEST_F(CalculatorWindow, ACodeAboveFFShowsTheFrameAndBuildsNoHexBlock) {
    // The code is 1172, or 494, too wide for a byte. The texts still show it, but the HEX block is
    // emptied rather than left with the previous codes.
    typeThreshold(1, "100");
    EXPECT_TRUE(m_window.thresholdWarning);
    EXPECT_EQ(m_window.codeTexts[0], "494");
    EXPECT_EQ(m_window.eepromLine.substr(0, 5), "494  ");
    EXPECT_EQ(m_board.sourceLines().front(), "$494,_   ; 100 y.e.");
    EXPECT_TRUE(m_window.hexLines.empty());

    m_board.saveHexClicked();
    EXPECT_TRUE(m_window.savePresets.empty()) << "no dialog for a block that cannot be saved";
    ASSERT_EQ(m_window.messages.size(), 1u);
    EXPECT_EQ(m_window.messages[0].text, kHexRefusedMessage);

    typeThreshold(1, "470");  // code 249: below the warning limit
    EXPECT_FALSE(m_window.thresholdWarning);
    // The block returns as soon as the codes fit a byte again. It does not depend on the frame:
    // 252 raises the frame and still has a block.
    EXPECT_EQ(m_window.hexLines.size(), 5u);
    typeThreshold(1, "465");  // code 252: fits a byte, but above 250
    EXPECT_TRUE(m_window.thresholdWarning);
    EXPECT_EQ(m_window.hexLines.size(), 5u);
}

class SavingWindow : public CalculatorWindow {
protected:
    test::TemporaryFolder m_folder;
};

TEST_F(SavingWindow, BothSavesWriteTheShownTextsWithCrLf) {
    m_window.saveAnswer = m_folder / "source.txt";
    m_board.saveSourceClicked();
    EXPECT_EQ(test::fileContents(m_folder / "source.txt"), textFileBytes(kDefaultSourceLines));
    // Thirteen lines with 246 characters in all, plus two bytes for each line end.
    EXPECT_EQ(test::fileContents(m_folder / "source.txt").size(), 272u);

    m_window.saveAnswer = m_folder / "hex.txt";
    m_board.saveHexClicked();
    const std::string hex = test::fileContents(m_folder / "hex.txt");
    // The heading has 43 characters, one byte each in Windows-1251, and CR LF makes 45.
    EXPECT_EQ(hex.substr(0, 45),
              "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE"
              "\xEA\xE8 \xE2 \xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2"
              "\xEA\xE8 Korvix\r\n");
    EXPECT_EQ(hex.substr(45),
              ":10420000EA0075004E003B002F00270021001D0032\r\n"
              ":104210001A001700150014000000000000000100"
              "43\r\n"
              ":104220002A00FF00FF00FF00FF00FF00FF00FF006B\r\n"
              ":00000001FF\r\n");

    // Saving over the existing file must work without a message; the presets gain an entry for
    // each dialog opened.
    m_board.saveHexClicked();
    EXPECT_EQ(m_window.savePresets,
              (std::vector<std::string>{"Source_code_Korvix.txt", "Config_EEPROM_Korvix.txt",
                                        "Config_EEPROM_Korvix.txt"}));
    EXPECT_TRUE(m_window.messages.empty());
}

TEST_F(SavingWindow, ACancelledDialogWritesNothing) {
    // An answer without a value plays the part of a cancelled dialog.
    m_window.saveAnswer.reset();
    m_board.saveSourceClicked();
    m_board.saveHexClicked();
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
    EXPECT_TRUE(m_window.messages.empty());
}

TEST_F(SavingWindow, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    const auto blocked = m_folder / "blocked";
    std::filesystem::create_directory(blocked);  // a folder where the file should go
    m_window.saveAnswer = blocked;
    m_board.saveSourceClicked();
    // ASSERT ends the test here if there is no message, since the index below would then be out of
    // range.
    ASSERT_EQ(m_window.messages.size(), 1u);
    EXPECT_EQ(m_window.messages[0].caption, "Сохранение конфигурации");
    EXPECT_NE(m_window.messages[0].text.find(blocked.string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));

    // The parent folder does not exist; the save has to report that and not create it.
    m_window.saveAnswer = m_folder / "missing" / "hex.txt";
    m_board.saveHexClicked();
    ASSERT_EQ(m_window.messages.size(), 2u);
    EXPECT_NE(m_window.messages[1].text.find("папка не найдена"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
}

}  // namespace
}  // namespace korvix
