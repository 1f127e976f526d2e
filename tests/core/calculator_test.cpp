// What a user does in the window, and what the user then sees: the Calculator
// driven the way the window drives it, its updates applied the way the window
// applies them.
#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/integer_box.h"
#include "tests/core/default_results.h"

namespace korvix {

// Readable failure output for the settings behind the texts.
void PrintTo(const FirmwareSettings& settings, std::ostream* out) {
    *out << "codes";
    // Codes are printed in decimal, while the texts on the screen are hexadecimal: 234 here is EA
    // there.
    for (const int32_t code : settings.codes) {
        *out << ' ' << code;
    }
    // An absent byte prints as "none", because 0 is a valid byte of its own.
    const auto byte = [out](const std::optional<int32_t>& b) {
        if (b) {
            *out << *b;
        } else {
            *out << "none";
        }
    };
    *out << ", filter ";
    byte(settings.filterByte);
    *out << ", peak ";
    byte(settings.peakByte);
}

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into an unnamed
// namespace, so it has to stay above the one that follows.
void PrintTo(const Message& message, std::ostream* out) {
    *out << message.caption << ": " << message.text;
}

namespace {

// Everything the window shows.
struct Screen {
    Outputs outputs;  // code column, EEPROM line, source memo, HEX list, chart points
    // Follows the thresholds entered for LED 1 and LED 12, not the points worked back from the
    // codes.
    ChartRange chartRange;
    // Raised by a threshold below one and also by a code that is too high: 252 raises it, 249
    // takes it away.
    bool thresholdFrame = false;
    // Raised by a refused peak time and taken away by the next accepted one.
    bool peakFrame = false;
    int modeEntry = kDefaultMode;   // the entry the mode list shows
    std::vector<Message> messages;  // every message box shown so far, in order
};

// What the window shows before its first calculation, written out.
Screen beforeStartUp() {
    // Parts not set here keep their default values, so there are no HEX lines yet and no message.
    Screen screen;
    screen.outputs.codeTexts.fill("0");
    screen.outputs.eepromLine = "0";
    // Only 12 lines: the closing line with the filter and peak bytes, index 12, appears with the
    // first calculation.
    screen.outputs.sourceLines.assign(12, "0");
    // Neither byte has been stored yet, and the HEX block needs both.
    screen.outputs.hexBlockFaults.noFilterByte = true;
    screen.outputs.hexBlockFaults.noPeakByte = true;
    screen.chartRange = {0.0, 256.0};
    return screen;
}

// What the window shows after the start-up timer, with the defaults.
Screen defaults() {
    // Frames, mode entry and messages keep their initial values: a clean start-up raises no frame
    // and shows no message.
    Screen screen;
    screen.outputs = test::defaultOutputs();
    screen.chartRange = test::kDefaultChartRange;
    return screen;
}

// Applies the change to a fresh default screen, so a case names only what differs and everything
// else is checked against the defaults.
Screen defaultsWith(const std::function<void(Screen&)>& change) {
    Screen screen = defaults();
    change(screen);
    return screen;
}

// Compares part by part, so a failure names the part that differs. The expectations do not stop at
// the first difference, and one run shows them all.
void expectScreen(const Screen& actual, const Screen& expected) {
    const Outputs& a = actual.outputs;
    const Outputs& e = expected.outputs;
    EXPECT_EQ(a.codeTexts, e.codeTexts);
    EXPECT_EQ(a.eepromLine, e.eepromLine);
    EXPECT_EQ(a.sourceLines, e.sourceLines);
    EXPECT_EQ(a.hexBlock, e.hexBlock);
    EXPECT_EQ(a.hexBlockFaults.ledsOutsideByte, e.hexBlockFaults.ledsOutsideByte);
    EXPECT_EQ(a.hexBlockFaults.noFilterByte, e.hexBlockFaults.noFilterByte);
    EXPECT_EQ(a.hexBlockFaults.noPeakByte, e.hexBlockFaults.noPeakByte);
    EXPECT_EQ(a.chartPoints, e.chartPoints);
    EXPECT_EQ(a.settings, e.settings);
    EXPECT_EQ(actual.chartRange.minimum, expected.chartRange.minimum);
    EXPECT_EQ(actual.chartRange.maximum, expected.chartRange.maximum);
    EXPECT_EQ(actual.thresholdFrame, expected.thresholdFrame);
    EXPECT_EQ(actual.peakFrame, expected.peakFrame);
    EXPECT_EQ(actual.modeEntry, expected.modeEntry);
    EXPECT_EQ(actual.messages, expected.messages);
}

// One thing a user does.
struct Step {
    enum class Kind { StartupTimer, TypeThreshold, TypePeakTime, ChooseMode, ChooseFilter };
    Kind kind;
    // LEDs count from 1, list entries from 0. An entry may also be -1 for no choice, or lie past
    // the end of the list.
    int number = 0;  // the LED, or the list entry
    // The text as typed, before the box corrects it. Only the two typing kinds use it.
    std::string text;

    std::string describe() const {
        switch (kind) {
            case Kind::StartupTimer:
                return "start-up timer";
            case Kind::TypeThreshold:
                return "threshold " + std::to_string(number) + " := \"" + text + "\"";
            case Kind::TypePeakTime:
                return "peak time := \"" + text + "\"";
            case Kind::ChooseMode:
                return "mode entry " + std::to_string(number);
            case Kind::ChooseFilter:
                return "filter entry " + std::to_string(number);
        }
        // Reached only if kind holds none of the listed values; it gives that path a return value
        // too.
        return "?";
    }
};

Step startUp() {
    return {Step::Kind::StartupTimer, 0, {}};
}
// Takes the LED number from 1, and the text unchecked, so cases can type letters or numbers out of
// range.
Step threshold(int led, std::string text) {
    return {Step::Kind::TypeThreshold, led, std::move(text)};
}
Step peakTime(std::string text) {
    return {Step::Kind::TypePeakTime, 0, std::move(text)};
}
// The index goes through unchecked, which lets cases choose -1 or kModeCount.
Step mode(int index) {
    return {Step::Kind::ChooseMode, index, {}};
}
Step filter(int index) {
    return {Step::Kind::ChooseFilter, index, {}};
}

// The window around a Calculator: boxes that correct their text and report a
// change only for an integer, lists, and a screen that takes every update.
class Window {
public:
    // The boxes and m_inputs are filled separately and must agree: the calculator sees only
    // m_inputs, and a box is read into it only when something is typed there.
    Window() : m_inputs(WindowInputs::defaults()) {
        for (const int32_t t : kDefaultThresholds) {
            m_thresholdBoxes.emplace_back(std::to_string(t));
        }
    }

    // Each branch updates m_inputs before it calls the calculator, which works from the inputs
    // passed to it. With the order turned round, a step would calculate with the previous value.
    void perform(const Step& step) {
        switch (step.kind) {
            case Step::Kind::StartupTimer:
                apply(m_calculator.startupTimerFired(m_inputs));
                break;
            case Step::Kind::TypeThreshold: {
                // LED 1 is index 0. A number of 0 would wrap to a huge index, which at() turns
                // into an exception.
                const auto led = static_cast<std::size_t>(step.number - 1);
                // The typed text replaces the whole content of the box, as if the user had cleared
                // it first.
                const BoxCorrection box =
                    m_thresholdBoxes.at(led).edit(step.text, static_cast<int>(step.text.size()));
                // Reads the corrected text, and stores it even if no change is reported. An
                // emptied box thus puts its 0 into the inputs without a calculation, and the next
                // step that calculates meets it.
                m_inputs.thresholds.at(led) = readBoxInteger(box.text);
                if (box.reportsChange()) {
                    apply(m_calculator.thresholdChanged(m_inputs));
                }
                break;
            }
            case Step::Kind::TypePeakTime: {
                const BoxCorrection box =
                    m_peakBox.edit(step.text, static_cast<int>(step.text.size()));
                // As with the thresholds, the value is stored even when the box reports no change,
                // so an emptied box counts as 0 ms later on.
                m_inputs.peakTime = readBoxInteger(box.text);
                if (box.reportsChange()) {
                    apply(m_calculator.peakTimeChanged(m_inputs));
                }
                break;
            }
            case Step::Kind::ChooseMode:
                m_inputs.modeIndex = step.number;
                // Shown before the update is applied, because an update may carry a mode selection
                // of its own that has to win.
                m_screen.modeEntry = step.number;
                apply(m_calculator.modeChosen(m_inputs));
                break;
            case Step::Kind::ChooseFilter:
                m_inputs.filterIndex = step.number;
                // The filter entry is not part of Screen; its effect shows only in the outputs.
                apply(m_calculator.filterChosen(m_inputs));
                break;
        }
    }

    const Screen& screen() const { return m_screen; }
    const Calculator& calculator() const { return m_calculator; }

private:
    // Message boxes first, then every part the update carries replaces what is shown.
    void apply(const WindowUpdate& update) {
        // Messages are appended and never cleared, so a case must expect those of its earlier
        // steps as well.
        m_screen.messages.insert(m_screen.messages.end(), update.messages.begin(),
                                 update.messages.end());
        // Goes to the inputs as well as to the list. With only the list changed, the next
        // calculation would still use the old mode: after mode(3) and the start-up, both must be
        // back at the first entry.
        if (update.modeSelection) {
            m_inputs.modeIndex = *update.modeSelection;
            m_screen.modeEntry = *update.modeSelection;
        }
        // An absent part means "leave as it is". This is how the old outputs stay on the screen
        // when a calculation fails.
        if (update.outputs) {
            m_screen.outputs = *update.outputs;
        }
        if (update.chartRange) {
            m_screen.chartRange = *update.chartRange;
        }
        // Three outcomes: true raises the frame, false takes it away, and no value leaves it as it
        // is.
        if (update.thresholdWarning) {
            m_screen.thresholdFrame = *update.thresholdWarning;
        }
        if (update.peakWarning) {
            m_screen.peakFrame = *update.peakWarning;
        }
    }

    std::vector<IntegerBox> m_thresholdBoxes;
    IntegerBox m_peakBox{std::to_string(kDefaultPeakTime)};
    WindowInputs m_inputs;
    Calculator m_calculator;
    // Starts as written out in beforeStartUp(), not as taken from the calculator, so the
    // comparison after each step is between two separate records.
    Screen m_screen = beforeStartUp();
};

// The expected screen is the one after the last step; on the way only the calculator's own copy of
// the outputs is checked.
struct Case {
    const char* name;
    std::vector<Step> steps;
    Screen expected;
};

void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Lists the steps in the failure message, since many cases differ only in what was typed.
        std::string steps;
        for (const Step& step : c.steps) {
            steps += "\n  " + step.describe();
        }
        SCOPED_TRACE(std::string(c.name) + steps);
        // A new window for each case, so no byte, mode or message carries over from the case
        // before.
        Window window;
        for (const Step& step : c.steps) {
            window.perform(step);
            // The save buttons write what the calculator keeps: always what is shown.
            ASSERT_EQ(window.calculator().shown(), window.screen().outputs) << step.describe();
        }
        expectScreen(window.screen(), c.expected);
    }
}

// Written out rather than taken from divisionErrorMessage(), which is itself checked against this
// text below.
const Message kDivisionError = {
    "String-Debug",
    "Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - 1:15"};

TEST(CalculatorStart, NothingIsCalculatedBeforeTheStartupTimer) {
    const Calculator calculator;
    const Screen initial = beforeStartUp();
    EXPECT_EQ(calculator.shown(), initial.outputs);
    EXPECT_EQ(initialOutputs(), initial.outputs);
    EXPECT_EQ(divisionErrorMessage(), kDivisionError);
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
             // The peak time alone triggers a full calculation here, but the filter byte is stored
             // only by the start-up or a filter choice.
             s.outputs.settings->filterByte.reset();
             s.outputs.settings->peakByte = 0xFF;
             // The empty filter byte keeps its separators, so four spaces stand between 00 and FF.
             // The peak byte is 3060 / 12 = 255 = FF.
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00    FF";
             s.outputs.sourceLines[12] = "$00,$00,$00,$,$FF";
             // A missing byte leaves no partial block: the list is empty and the fault says why.
             s.outputs.hexBlock.clear();
             s.outputs.hexBlockFaults.noFilterByte = true;
         })},
        {"a refused peak time before the start-up: no peak byte, no HEX block",
         {peakTime("3066"), startUp()},
         defaultsWith([](Screen& s) {
             // 3066 / 12 = 255.5 rounds to 256, which does not fit. There is no earlier byte to
             // keep, and the start-up meets the same refused time again, so the byte stays absent.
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
             // The last two digits are the checksum, which brings the sum of the record's bytes to
             // 0 modulo 256. EA to BC lowers the sum by 2E, so 32 rises to 60.
             s.outputs.hexBlock[1] = ":10420000BC0075004E003B002F00270021001D0060";
             // Points 0 and 1 both belong to LED 1, and both are 117187.5 / 188 = 623.3.
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 623;
             // The range takes the entered 625, not the 623 of the point.
             s.chartRange.minimum = 625.0;
         })},
        {"LED 12 at 300000: code 00 and no chart point",
         {startUp(), threshold(12, "300000")},
         defaultsWith([](Screen& s) {
             // 117187.5 / 300000 = 0.39 rounds to 0, and a code of 0 cannot be divided back into a
             // point.
             s.outputs.settings->codes[11] = 0;
             s.outputs.codeTexts[11] = "00";
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  00  00  00  00  01  2A";
             s.outputs.sourceLines[11] = "$00,_   ; 300000 y.e.";
             s.outputs.hexBlock[2] = ":104210001A00170015000000000000000000010057";
             // LED 12 is point 12, not 11, because point 0 repeats LED 1.
             s.outputs.chartPoints[12] = std::nullopt;
             s.chartRange.maximum = 300000.0;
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
        // LED 1 goes to 625 first, so the typed form has to bring about a calculation to get back
        // to the defaults. The form "0500" counts as 500, with no octal reading of the leading
        // zero.
        cases.push_back({text, {startUp(), threshold(1, "625"), threshold(1, text)}, defaults()});
    }
    runCases(cases);
}

TEST(CalculatorThresholds, ACodeAbove250ShowsTheFrameAndOneAboveFFStopsTheHexBlock) {
    runCases({
        {"code 252 fits a byte: frame, HEX block built",
         {startUp(), threshold(1, "465")},
         defaultsWith([](Screen& s) {
             // 117187.5 / 465 = 252.02. The code still fits a byte, so the frame is only a warning
             // and the outputs are renewed, block included.
             s.outputs.settings->codes[0] = 252;
             s.outputs.codeTexts[0] = "FC";
             s.outputs.eepromLine =
                 "FC  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$FC,_   ; 465 y.e.";
             s.outputs.hexBlock[1] = ":10420000FC0075004E003B002F00270021001D0020";
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 465;
             s.chartRange.minimum = 465.0;
             s.thresholdFrame = true;
         })},
        {"code 249 again: the frame goes",
         {startUp(), threshold(1, "465"), threshold(1, "470")},
         defaultsWith([](Screen& s) {
             // 117187.5 / 470 = 249.3, and the accepted calculation takes away the frame raised by
             // 465.
             s.outputs.settings->codes[0] = 249;
             s.outputs.codeTexts[0] = "F9";
             s.outputs.eepromLine =
                 "F9  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$F9,_   ; 470 y.e.";
             s.outputs.hexBlock[1] = ":10420000F90075004E003B002F00270021001D0023";
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 471;
             s.chartRange.minimum = 470.0;
         })},
        {"codes 494 and 24A: texts written whole, no HEX block, both LEDs named",
         {startUp(), threshold(1, "100"), threshold(3, "200")},
         defaultsWith([](Screen& s) {
             // 117187.5 / 100 gives 1172 = 494, and 117187.5 / 200 gives 586 = 24A. Both need
             // three digits, so they cannot go into a record.
             s.outputs.settings->codes[0] = 1172;
             s.outputs.settings->codes[2] = 586;
             s.outputs.codeTexts[0] = "494";
             s.outputs.codeTexts[2] = "24A";
             s.outputs.eepromLine =
                 "494  75  24A  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";
             s.outputs.sourceLines[0] = "$494,_   ; 100 y.e.";
             s.outputs.sourceLines[2] = "$24A,_   ; 200 y.e.";
             s.outputs.hexBlock.clear();
             // LED numbers counted from 1, not indices.
             s.outputs.hexBlockFaults.ledsOutsideByte = {1, 3};
             s.outputs.chartPoints[0] = s.outputs.chartPoints[1] = 100;
             s.outputs.chartPoints[3] = 200;
             s.chartRange.minimum = 100.0;
             s.thresholdFrame = true;
         })},
    });
}

TEST(CalculatorThresholds, AThresholdBelowOneStopsTheCalculationAndKeepsTheOutputs) {
    // The typed value is missing from the outputs altogether: a stopped calculation leaves texts,
    // lines and points as they were.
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
        {"a mode choice meets the 0: two messages, outputs kept, chart range follows",
         {startUp(), threshold(1, "0"), threshold(12, "7000"), mode(1)},
         defaultsWith([](Screen& s) {
             // The frame comes from the threshold steps and the two messages from the mode choice,
             // which runs into the 0 of LED 1.
             s.thresholdFrame = true;
             s.messages = {kDivisionError, kDivisionError};
             // The range moves to the entered 0 and 7000 although the outputs still show the old
             // calculation.
             s.chartRange = {0.0, 7000.0};
             s.modeEntry = 1;
         })},
        {"the threshold back at 500 calculates in the mode chosen meanwhile",
         {startUp(), threshold(1, "0"), threshold(12, "7000"), mode(1), threshold(1, "500")},
         defaultsWith([](Screen& s) {
             // The mode chosen during the failure was kept, so these codes use factor 1.5:
             // 117187.5 / 500 / 1.5 = 156.25 gives 156, and LED 12 at 7000 gives 11.16, hence 11.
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
             // The bytes before the checksum add up to 1FA, so the checksum is 06.
             s.outputs.hexBlock[1] = ":104200009C004E00340027001F001A001600140006";
             s.outputs.hexBlock[2] = ":10421000110010000E000B00000000000000010063";
             // Working back uses the mode factor too: 117187.5 / 11 / 1.5 = 7102.
             s.outputs.chartPoints = {501,  501,  1002, 1502, 2003, 2520, 3005,
                                      3551, 3906, 4596, 4883, 5580, 7102};
             s.chartRange = {500.0, 7000.0};
             // Both are left from the mode choice; the successful calculation adds none.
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
             // 600 / 12 = 50 = 32. The byte was stored when the time was typed, although the
             // calculation then failed on LED 3, so typing 1500 there is enough to show it.
             s.outputs.settings->peakByte = 0x32;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  32";
             s.outputs.sourceLines[12] = "$00,$00,$00,$01,$32";
             s.outputs.hexBlock[3] = ":104220003200FF00FF00FF00FF00FF00FF00FF0063";
             s.messages = {kDivisionError};
         })},
    });
}

TEST(CalculatorLists, ModeAndFilterChoices) {
    runCases({
        {"Hz: codes of 0 have no chart point", {startUp(), mode(6)}, defaultsWith([](Screen& s) {
             // Factor 60 brings LED 7 to 0.56, which rounds to 1, and LED 8 to 0.49, which rounds
             // to 0.
             s.outputs.settings->codes = {4, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
             s.outputs.codeTexts = {"04", "02", "01", "01", "01", "01",
                                    "01", "00", "00", "00", "00", "00"};
             s.outputs.eepromLine =
                 "04  02  01  01  01  01  01  00  00  00  00  00  00  00  00  01  2A";
             s.outputs.sourceLines = {
                 "$04,_   ; 500 y.e.",  "$02,_   ; 1000 y.e.", "$01,_   ; 1500 y.e.",
                 "$01,_   ; 2000 y.e.", "$01,_   ; 2500 y.e.", "$01,_   ; 3000 y.e.",
                 "$01,_   ; 3500 y.e.", "$00,_   ; 4000 y.e.", "$00,_   ; 4500 y.e.",
                 "$00,_   ; 5000 y.e.", "$00,_   ; 5500 y.e.", "$00,_   ; 6000 y.e.",
                 "$00,$00,$00,$01,$2A"};
             s.outputs.hexBlock[1] = ":1042000004000200010001000100010001000000A3";
             s.outputs.hexBlock[2] = ":10421000000000000000000000000000000001009D";
             // Equal codes give equal points: code 1 always leads back to 117187.5 / 60 = 1953,
             // whether 1500 or 3500 was entered.
             s.outputs.chartPoints = {
                 488,  488,          977,          1953,         1953,         1953,        1953,
                 1953, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
             s.modeEntry = 6;
         })},
        {"the same mode twice: the same screen, no message",
         {startUp(), mode(0), mode(0)},
         defaults()},
        {"no mode entry (-1) changes nothing", {startUp(), mode(-1)}, defaultsWith([](Screen& s) {
             // Only the list itself differs: the factor in use stays that of the last valid
             // choice.
             s.modeEntry = -1;
         })},
        {"an index past the list changes nothing",
         {startUp(), mode(kModeCount)},
         defaultsWith([](Screen& s) { s.modeEntry = kModeCount; })},
        {"filter 1.5 sec: byte 80", {startUp(), filter(7)}, defaultsWith([](Screen& s) {
             // Entry 7 gives 2 to the power of 7 = 80.
             s.outputs.settings->filterByte = 0x80;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  80  2A";
             s.outputs.sourceLines[12] = "$00,$00,$00,$80,$2A";
             // The two literals join into one record. The filter byte rises by 7F, so the checksum
             // falls from 43 to C4, modulo 256.
             s.outputs.hexBlock[2] =
                 ":104210001A00170015001400000000000000800"
                 "0C4";
         })},
        {"no filter entry (-1): byte 00", {startUp(), filter(-1)}, defaultsWith([](Screen& s) {
             // A byte of 00 is a stored value, not a missing one, so the HEX block is still built.
             s.outputs.settings->filterByte = 0x00;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  00  2A";
             s.outputs.sourceLines[12] = "$00,$00,$00,$00,$2A";
             s.outputs.hexBlock[2] = ":104210001A00170015001400000000000000000044";
         })},
    });
}

Screen withPeakByte(int32_t byte, const char* lineEnd, const char* closingLine,
                    const char* thirdRecord) {
    return defaultsWith([=](Screen& s) {
        s.outputs.settings->peakByte = byte;
        // Replaces the last six characters, "01  2A", so lineEnd must bring the filter byte along
        // with the new peak byte.
        s.outputs.eepromLine.replace(s.outputs.eepromLine.size() - 6, 6, lineEnd);
        s.outputs.sourceLines[12] = closingLine;
        // Index 0 is the header line, which makes the third data record index 3.
        s.outputs.hexBlock[3] = thirdRecord;
    });
}

TEST(CalculatorPeakTime, ATimeOutOfRangeKeepsThePreviousByteAndShowsTheFrame) {
    // The refused time shows nowhere but in the frame; the byte 2A of the default 500 ms stays in
    // the outputs.
    const Screen framed = defaultsWith([](Screen& s) { s.peakFrame = true; });
    // 3060 / 12 = 255 and 3065 / 12 = 255.4 end in the same byte, so two cases share this screen.
    const Screen byteFF = withPeakByte(0xFF, "01  FF", "$00,$00,$00,$01,$FF",
                                       ":10422000FF00FF00FF00FF00FF00FF00FF00FF0096");
    // A mode choice looks at the peak time again: 5000 is refused a second time and the frame
    // stays, while a box emptied earlier now counts as 0 and replaces the byte.
    runCases({
        {"3066 ms: refused", {startUp(), peakTime("3066")}, framed},
        {"-12 ms: refused", {startUp(), peakTime("-12")}, framed},
        {"refused, then a mode choice: still refused, the old byte in use",
         {startUp(), peakTime("5000"), mode(0)},
         framed},
        {"3065 ms after a refused time: byte FF, the frame goes",
         {startUp(), peakTime("3066"), peakTime("3065")},
         byteFF},
        {"3060 ms: byte FF", {startUp(), peakTime("3060")}, byteFF},
        {"6 ms: 0.5 rounds to the even 0",
         {startUp(), peakTime("6")},
         withPeakByte(0x00, "01  00", "$00,$00,$00,$01,$00",
                      ":104220000000FF00FF00FF00FF00FF00FF00FF0095")},
        {"an emptied box shows 0 and recalculates nothing", {startUp(), peakTime("")}, defaults()},
        {"an emptied box counts as 0 ms in the next calculation",
         {startUp(), peakTime(""), mode(0)},
         withPeakByte(0x00, "01  00", "$00,$00,$00,$01,$00",
                      ":104220000000FF00FF00FF00FF00FF00FF00FF0095")},
    });
}

}  // namespace
}  // namespace korvix
