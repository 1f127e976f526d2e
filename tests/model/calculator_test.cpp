// What a user does in the window, and what the user then sees: the start-up
// and the threshold boxes.
#include "calculator_window.h"
#include "model/window_messages.h"

namespace korvix {
namespace {

using namespace test;

// Checks the calculator from its placeholder state through start-up, threshold edits and the
// decision whether firmware may be written. Most cases send steps through a simulated window,
// which passes its inputs to the calculator and copies each returned update onto a screen; after a
// step the calculator's kept outputs must equal that screen. A valid edit replaces the outputs as
// a whole, while a refused threshold leaves them untouched and raises a frame. Step order matters:
// before the start-up timer there is no filter or peak byte to fall back on, and a refused box
// blocks later calculations until it is corrected.
TEST(CalculatorStart, NothingIsCalculatedBeforeTheStartupTimer) {
    const Calculator calculator;
    const Screen initial = beforeStartUp();
    EXPECT_EQ(calculator.shown(), initial.outputs);
    // The written-out screen is compared with both the calculator and initialOutputs(), so a
    // change to the placeholders in either place shows up here.
    EXPECT_EQ(initialOutputs(), initial.outputs);
}

// The timer's update carries a mode selection, which the window writes into its inputs as well as
// its list. That is why mode 3 chosen earlier leaves no trace in the expected defaults.
TEST(CalculatorStart, TheStartupTimerCalculatesWithTheFirstMode) {
    runCases({
        {"start-up", {startUp()}, defaults()},
        {"a mode chosen before the start-up gives way to the first one",
         {mode(3), startUp()},
         defaults()},
        {"an accepted peak time before the start-up: no filter byte yet, no HEX block",
         {peakTime("3060")},
         defaultsWith([](Screen& s) {
             // Accepting a peak time calculates the codes at once, even without the timer, but no
             // filter byte has been taken yet.
             s.outputs.settings->filterByte.reset();
             s.outputs.settings->peakByte = 0xFF;
             // The missing filter byte is an empty text between its two separators, hence four
             // spaces before FF.
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00    FF";
             s.outputs.sourceLines[12] = "$00,$00,$00,$,$FF";
             // A block lacking one of its bytes is dropped whole, and the fault flag tells which
             // byte was absent.
             s.outputs.hexBlock.clear();
             s.outputs.hexBlockFaults.noFilterByte = true;
         })},
        {"a refused peak time before the start-up: no peak byte, no HEX block",
         {peakTime("3066"), startUp()},
         defaultsWith([](Screen& s) {
             // 3066 is refused, and before the start-up no earlier byte exists to keep. The timer
             // does not fill in the default 2A, so the byte stays empty and the frame stays on.
             s.outputs.settings->peakByte.reset();
             // The line ends in the separator that precedes the empty peak byte; the two trailing
             // spaces are part of the expected text.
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
             // In the first mode the code is 117187.5 divided by the threshold: 625 gives 187.5,
             // which becomes 188, where cutting off the fraction would give 187.
             s.outputs.settings->codes[0] = 188;
             s.outputs.codeTexts[0] = "BC";
             s.outputs.eepromLine =
                 "BC  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$BC,_   ; 625 y.e.";
             s.outputs.hexBlock[1] = ":10420000BC0075004E003B002F00270021001D0060";
             // The chart shows what the rounded code really stands for, not the typed number:
             // 117187.5 / 188 is 623.3, so 623 instead of 625. LED 1 occupies the first two
             // points.
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 623;
         })},
        {"LED 12 at 300000: code 00, no chart point, the threshold frame",
         {startUp(), threshold(12, "300000")},
         defaultsWith([](Screen& s) {
             // 117187.5 / 300000 is 0.39 and rounds to 0. This is a valid result, so the outputs
             // are replaced although the frame shows.
             s.outputs.settings->codes[11] = 0;
             s.outputs.codeTexts[11] = "00";
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  00  00  00  00  01  2A";
             s.outputs.sourceLines[11] = "$00,_   ; 300000 y.e.";
             s.outputs.hexBlock[2] = ":104210001A00170015000000000000000000010057";
             // Because LED 1 is doubled, LED n sits at index n here, while codes and texts use n -
             // 1.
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
        // Typing 625 first moves the screen off the defaults. Without it, a form the box refused
        // would leave the defaults in place and the case would pass anyway.
        cases.push_back({text, {startUp(), threshold(1, "625"), threshold(1, text)}, defaults()});
    }
    runCases(cases);
}

TEST(CalculatorThresholds, ACodeAbove250ShowsTheFrameAndOneAboveFFStopsTheHexBlock) {
    runCases({
        {"code 252 fits a byte: frame, HEX block built",
         {startUp(), threshold(1, "465")},
         defaultsWith([](Screen& s) {
             // 117187.5 / 465 is 252.02. Codes 251 to 255 raise the frame but still fit a byte, so
             // the HEX block is built.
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
             // 117187.5 / 470 is 249.3, back under the limit. The frame must go, which the
             // untouched false in the defaults checks.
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
             // 100 gives 1171.9 and so 1172, or 494 hex; 200 gives 585.9 and so 586, or 24A hex.
             // Both exceed FF.
             s.outputs.settings->codes[0] = 1172;
             s.outputs.settings->codes[2] = 586;
             s.outputs.codeTexts[0] = "494";
             s.outputs.codeTexts[2] = "24A";
             s.outputs.eepromLine =
                 "494  75  24A  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$494,_   ; 100 y.e.";
             s.outputs.sourceLines[2] = "$24A,_   ; 200 y.e.";
             // The block is left out rather than filled with shortened codes, while the texts
             // still show the full values.
             s.outputs.hexBlock.clear();
             // LEDs are numbered from 1 here, so the codes at indexes 0 and 2 are reported as 1
             // and 3.
             s.outputs.hexBlockFaults.ledsOutsideByte = {1, 3};
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 100;
             s.outputs.chartPoints[3] = 200;
             s.thresholdFrame = true;
         })},
    });
}

// A threshold below 1, or a box that holds no number (emptied, or "-"), is
// refused whatever meets it: a threshold change, a mode or filter choice, a
// peak-time change. The frame shows, no message box, the outputs stay.
TEST(CalculatorThresholds, ARefusedThresholdStopsTheCalculationAndKeepsTheOutputs) {
    // Besides the frame this is the untouched default screen, so a case using it also proves that
    // the codes, texts and chart were not recalculated.
    const Screen framed = defaultsWith([](Screen& s) { s.thresholdFrame = true; });
    // An emptied box or a lone "-" counts as an entry under way and reaches the calculator, which
    // shows the frame. A text such as "x" is turned down by the box itself, so the calculator is
    // not called and no frame appears.
    runCases({
        {"LED 5 at 0: the frame", {startUp(), threshold(5, "0")}, framed},
        {"LED 2 negative: the frame", {startUp(), threshold(2, "-1000")}, framed},
        {"a negative threshold met by a mode choice: the frame",
         {startUp(), threshold(2, "-1000"), mode(0)},
         framed},
        {"an emptied box: the frame, nothing recalculated", {startUp(), threshold(5, "")}, framed},
        {"a box left at \"-\": the frame", {startUp(), threshold(5, "-")}, framed},
        {"another box changed while one is empty",
         {startUp(), threshold(5, ""), threshold(1, "625")},
         framed},
        {"a refused key leaves the box as it was", {startUp(), threshold(5, "x")}, defaults()},
        {"a mode choice meets the 0: outputs kept",
         {startUp(), threshold(1, "0"), threshold(12, "7000"), mode(1)},
         defaultsWith([](Screen& s) {
             s.thresholdFrame = true;
             // The list belongs to the window and moves at once, although the codes still come
             // from the first mode.
             s.modeEntry = 1;
         })},
        {"the threshold back at 500 calculates in the mode chosen meanwhile",
         {startUp(), threshold(1, "0"), threshold(12, "7000"), mode(1), threshold(1, "500")},
         defaultsWith([](Screen& s) {
             // Both edits made during the refusal take effect now. The codes are about two thirds
             // of those in the first mode, 156 against 234 at 500, and the last one, 11, comes
             // from the 7000 typed earlier.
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
             // Coarse codes move the points visibly away from the thresholds: code 11 lands at
             // 7102 for a typed 7000, code 20 at 3906 for 4000.
             s.outputs.chartPoints = {501,  501,  1002, 1502, 2003, 2520, 3005,
                                      3551, 3906, 4596, 4883, 5580, 7102};
             s.modeEntry = 1;
         })},
        {"a filter choice meets an emptied box: the frame stays",
         {startUp(), threshold(5, ""), filter(3)},
         framed},
        {"a peak time meets a box left at \"-\": the frame stays",
         {startUp(), threshold(3, "-"), peakTime("600")},
         framed},
        {"the peak byte taken meanwhile shows with the next calculation",
         {startUp(), threshold(3, "-"), peakTime("600"), threshold(3, "1500")},
         defaultsWith([](Screen& s) {
             // 600 / 12 is 50, or 32 hex. The byte is accepted while threshold 3 is refused, but
             // reaches the outputs with the calculation that the corrected threshold starts.
             s.outputs.settings->peakByte = 0x32;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  32";
             s.outputs.sourceLines[12] = "$00,$00,$00,$01,$32";
             s.outputs.hexBlock[3] = ":104220003200FF00FF00FF00FF00FF00FF00FF0063";
         })},
    });
}

// A firmware write is refused only where it would get a value other than the
// window shows: a threshold below 1 or none, a peak time whose byte does not
// fit or none, a code above FF. A code 00 or above 250 is written as shown.
TEST(CalculatorRefusedInputs, AWriteIsRefusedOnlyWhereItWouldNotGetWhatIsShown) {
    const std::string head = "Firmware file not written: it would not get what the window shows.\n";
    const std::string tail = "\nCorrect the marked values and write again.";
    // 4E is the default code of LED 3, calculated from 1500 at start-up and still in use after the
    // refusal.
    const std::string noThreshold3 =
        head +
        "LED 3: no threshold entered, codes not recalculated; the previous code $4E stays in "
        "use." +
        tail;
    // Cases that add a mode, filter or peak-time step expect the same kind of refusal, since such
    // a step must not hide the bad threshold. Before the start-up the missing calculation is
    // reported instead of the empty box.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string refusal;  // empty where the write goes through
    } cases[] = {
        {"defaults", {startUp()}, ""},
        {"codes 00 in Hz", {startUp(), mode(6)}, ""},
        {"code FC", {startUp(), threshold(1, "465")}, ""},
        {"threshold 3 emptied", {startUp(), threshold(3, "")}, noThreshold3},
        {"threshold 3 emptied, then a mode choice",
         {startUp(), threshold(3, ""), mode(1)},
         noThreshold3},
        {"threshold 3 at \"-\", then a filter choice",
         {startUp(), threshold(3, "-"), filter(2)},
         noThreshold3},
        {"threshold 3 at 0, then a peak time",
         {startUp(), threshold(3, "0"), peakTime("600")},
         head +
             "LED 3: threshold 0 is below 1, codes not recalculated; the previous code $4E "
             "stays in use." +
             tail},
        {"threshold 3 typed again", {startUp(), threshold(3, ""), threshold(3, "1500")}, ""},
        {"threshold 3 emptied before the start-up",
         {threshold(3, ""), startUp()},
         "Firmware file not written.\nThe codes are not calculated yet."},
        {"peak time emptied",
         {startUp(), peakTime("")},
         head +
             "No glow/decay time of the peak indicator is entered: the firmware would get the "
             "previous byte $2A, that is 504 ms." +
             tail},
        {"peak time too long",
         {startUp(), peakTime("3066")},
         head +
             "Glow/decay time of the peak indicator 3066 ms is outside 0–3065 ms: the firmware "
             "would get the previous byte $2A, that is 504 ms." +
             tail},
        {"peak time emptied, then 0 ms", {startUp(), peakTime(""), peakTime("0")}, ""},
        {"code above FF",
         {startUp(), threshold(1, "100")},
         // The source words; the catalogues give each language's form of one LED.
         "Firmware file not written.\nThe code(s) of LED(s) 1 ($494) do(es) not fit in one "
         "EEPROM byte: raise their threshold(s)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case keeps refused inputs from carrying over into the next one.
        Window window;
        for (const Step& step : c.steps) {
            window.perform(step);
        }
        const Calculator& calculator = window.calculator();
        // Both arguments are needed: after a refused entry the shown outputs look valid, and what
        // tells them from a correct result is held in refused().
        EXPECT_EQ(firmwareWriteRefusal(calculator.shown(), calculator.refused()).english(),
                  c.refusal);
    }
}

}  // namespace
}  // namespace korvix
