// What a user does in the window, and what the user then sees: the start-up
// and the threshold boxes.
#include "calculator_window.h"

namespace korvix {
namespace {

using namespace test;

TEST(CalculatorStart, NothingIsCalculatedBeforeTheStartupTimer) {
    const Calculator calculator;
    const Screen initial = beforeStartUp();
    EXPECT_EQ(calculator.shown(), initial.outputs);
    EXPECT_EQ(initialOutputs(), initial.outputs);
}

TEST(CalculatorStart, TheStartupTimerCalculatesWithTheFirstMode) {
    runCases({
        {"start-up", {startUp()}, defaults()},
        {"a mode chosen before the start-up gives way to the first one",
         {mode(3), startUp()},
         defaults()},
        {"an accepted peak time before the start-up: no filter byte yet, no HEX block",
         {peakTime("3060")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->filterByte.reset();
             s.outputs.settings->peakByte = 0xFF;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00    FF";
             s.outputs.sourceLines[12] = "$00,$00,$00,$,$FF";
             s.outputs.hexBlock.clear();
             s.outputs.hexBlockFaults.noFilterByte = true;
         })},
        {"a refused peak time before the start-up: no peak byte, no HEX block",
         {peakTime("3066"), startUp()},
         defaultsWith([](Screen& s) {
             s.outputs.settings->peakByte.reset();
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  ";
             s.outputs.sourceLines[12] = "$00,$00,$00,$01,$";
             s.outputs.hexBlock.clear();
             s.outputs.hexBlockFaults.noPeakByte = true;
             s.peakFrame = true;
         })},
    });
}

TEST(CalculatorThresholds, EveryAcceptedThresholdRecalculatesEverything) {
    runCases({
        {"LED 1 at 625: code 187.5 rounds to the even BC",
         {startUp(), threshold(1, "625")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->codes[0] = 188;
             s.outputs.codeTexts[0] = "BC";
             s.outputs.eepromLine =
                 "BC  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$BC,_   ; 625 y.e.";
             s.outputs.hexBlock[1] = ":10420000BC0075004E003B002F00270021001D0060";
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 623;
         })},
        {"LED 12 at 300000: code 00, no chart point, the threshold frame",
         {startUp(), threshold(12, "300000")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->codes[11] = 0;
             s.outputs.codeTexts[11] = "00";
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  00  00  00  00  01  2A";
             s.outputs.sourceLines[11] = "$00,_   ; 300000 y.e.";
             s.outputs.hexBlock[2] = ":104210001A00170015000000000000000000010057";
             s.outputs.chartPoints[12] = std::nullopt;
             s.thresholdFrame = true;
         })},
        {"a letter is put back and recalculates nothing",
         {startUp(), threshold(3, "15x00")},
         defaults()},
        {"a number beyond the 32-bit range is put back",
         {startUp(), threshold(3, "2147483648")},
         defaults()},
    });
}

TEST(CalculatorThresholds, HexadecimalAndSignedFormsCountAsTheDecimalNumber) {
    std::vector<Case> cases;
    for (const char* text : {"500", "0500", "+500", "$1F4", "$1f4", "0x1F4", "0x1f4", "0X1F4"}) {
        cases.push_back({text, {startUp(), threshold(1, "625"), threshold(1, text)}, defaults()});
    }
    runCases(cases);
}

TEST(CalculatorThresholds, ACodeAbove250ShowsTheFrameAndOneAboveFFStopsTheHexBlock) {
    runCases({
        {"code 252 fits a byte: frame, HEX block built",
         {startUp(), threshold(1, "465")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->codes[0] = 252;
             s.outputs.codeTexts[0] = "FC";
             s.outputs.eepromLine =
                 "FC  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$FC,_   ; 465 y.e.";
             s.outputs.hexBlock[1] = ":10420000FC0075004E003B002F00270021001D0020";
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 465;
             s.thresholdFrame = true;
         })},
        {"code 249 again: the frame goes",
         {startUp(), threshold(1, "465"), threshold(1, "470")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->codes[0] = 249;
             s.outputs.codeTexts[0] = "F9";
             s.outputs.eepromLine =
                 "F9  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$F9,_   ; 470 y.e.";
             s.outputs.hexBlock[1] = ":10420000F90075004E003B002F00270021001D0023";
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 471;
         })},
        {"codes 494 and 24A: texts written whole, no HEX block, both LEDs named",
         {startUp(), threshold(1, "100"), threshold(3, "200")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->codes[0] = 1172;
             s.outputs.settings->codes[2] = 586;
             s.outputs.codeTexts[0] = "494";
             s.outputs.codeTexts[2] = "24A";
             s.outputs.eepromLine =
                 "494  75  24A  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$494,_   ; 100 y.e.";
             s.outputs.sourceLines[2] = "$24A,_   ; 200 y.e.";
             s.outputs.hexBlock.clear();
             s.outputs.hexBlockFaults.ledsOutsideByte = {1, 3};
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 100;
             s.outputs.chartPoints[3] = 200;
             s.thresholdFrame = true;
         })},
    });
}

TEST(CalculatorThresholds, AThresholdBelowOneStopsTheCalculationAndKeepsTheOutputs) {
    const Screen framed = defaultsWith([](Screen& s) { s.thresholdFrame = true; });
    runCases({
        {"LED 5 at 0: the frame, no message", {startUp(), threshold(5, "0")}, framed},
        {"LED 2 negative: the frame, no message", {startUp(), threshold(2, "-1000")}, framed},
        {"a negative threshold met by a mode choice: the frame, no message",
         {startUp(), threshold(2, "-1000"), mode(0)},
         framed},
        {"an emptied box shows 0 and recalculates nothing",
         {startUp(), threshold(5, "")},
         defaults()},
        {"another box changed while one shows 0 after emptying",
         {startUp(), threshold(5, ""), threshold(1, "625")},
         framed},
        {"a mode choice meets the 0: two messages, outputs kept",
         {startUp(), threshold(1, "0"), threshold(12, "7000"), mode(1)},
         defaultsWith([](Screen& s) {
             s.thresholdFrame = true;
             s.messages = {kDivisionError, kDivisionError};
             s.modeEntry = 1;
         })},
        {"the threshold back at 500 calculates in the mode chosen meanwhile",
         {startUp(), threshold(1, "0"), threshold(12, "7000"), mode(1), threshold(1, "500")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->codes = {156, 78, 52, 39, 31, 26, 22, 20, 17, 16, 14, 11};
             s.outputs.codeTexts = {"9C", "4E", "34", "27", "1F", "1A",
                                    "16", "14", "11", "10", "0E", "0B"};
             s.outputs.eepromLine =
                 "9C  4E  34  27  1F  1A  16  14  11  10  0E  0B  00  00  00  01  2A";
             s.outputs.sourceLines = {
                 "$9C,_   ; 500 y.e.",  "$4E,_   ; 1000 y.e.", "$34,_   ; 1500 y.e.",
                 "$27,_   ; 2000 y.e.", "$1F,_   ; 2500 y.e.", "$1A,_   ; 3000 y.e.",
                 "$16,_   ; 3500 y.e.", "$14,_   ; 4000 y.e.", "$11,_   ; 4500 y.e.",
                 "$10,_   ; 5000 y.e.", "$0E,_   ; 5500 y.e.", "$0B,_   ; 7000 y.e.",
                 "$00,$00,$00,$01,$2A"};
             s.outputs.hexBlock[1] = ":104200009C004E00340027001F001A001600140006";
             s.outputs.hexBlock[2] = ":10421000110010000E000B00000000000000010063";
             s.outputs.chartPoints = {501,  501,  1002, 1502, 2003, 2520, 3005,
                                      3551, 3906, 4596, 4883, 5580, 7102};
             s.messages = {kDivisionError, kDivisionError};
             s.modeEntry = 1;
         })},
        {"a filter choice meets an emptied box: one message",
         {startUp(), threshold(5, ""), filter(3)},
         defaultsWith([](Screen& s) { s.messages = {kDivisionError}; })},
        {"a box left at \"-\" holds no number: a peak time meets it, one message",
         {startUp(), threshold(3, "-"), peakTime("600")},
         defaultsWith([](Screen& s) { s.messages = {kDivisionError}; })},
        {"the peak byte taken meanwhile shows with the next calculation",
         {startUp(), threshold(3, "-"), peakTime("600"), threshold(3, "1500")},
         defaultsWith([](Screen& s) {
             s.outputs.settings->peakByte = 0x32;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  32";
             s.outputs.sourceLines[12] = "$00,$00,$00,$01,$32";
             s.outputs.hexBlock[3] = ":104220003200FF00FF00FF00FF00FF00FF00FF0063";
             s.messages = {kDivisionError};
         })},
    });
}

}  // namespace
}  // namespace korvix
