#pragma once

// What a user does in the window, and what the user then sees: the Calculator
// driven the way the window drives it, its updates applied the way the window
// applies them, and tables of such steps checked against the whole screen.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "default_results.h"
#include "model/calculator.h"
#include "numbers/integer_box.h"

namespace korvix {

// Readable failure output for the settings behind the texts.
inline void PrintTo(const FirmwareSettings& settings, std::ostream* out) {
    *out << "codes";
    for (const int32_t code : settings.codes) {
        *out << ' ' << code;
    }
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

namespace test {

// The default results (default_results.h) as the calculator's outputs.
inline Outputs defaultOutputs() {
    Outputs outputs;
    outputs.settings = FirmwareSettings{kDefaultCodes, kDefaultFilterByte, kDefaultPeakByte};
    outputs.codeTexts = kDefaultCodeTexts;
    outputs.eepromLine = kDefaultEepromLine;
    outputs.sourceLines = kDefaultSourceLines;
    outputs.hexBlock = kDefaultHexBlock;
    outputs.chartPoints = kDefaultChartPoints;
    return outputs;
}

// Everything the window shows.
struct Screen {
    Outputs outputs;  // code column, EEPROM line, source memo, HEX list, chart points
    bool thresholdFrame = false;
    bool peakFrame = false;
    int modeEntry = kDefaultMode;  // the entry the mode list shows
};

// What the window shows before its first calculation, written out.
inline Screen beforeStartUp() {
    Screen screen;
    screen.outputs.codeTexts.fill("0");
    screen.outputs.eepromLine = "0";
    screen.outputs.sourceLines.assign(12, "0");
    screen.outputs.hexBlockFaults.noFilterByte = true;
    screen.outputs.hexBlockFaults.noPeakByte = true;
    return screen;
}

// What the window shows after the start-up timer, with the defaults.
inline Screen defaults() {
    Screen screen;
    screen.outputs = test::defaultOutputs();
    return screen;
}

inline Screen defaultsWith(const std::function<void(Screen&)>& change) {
    Screen screen = defaults();
    change(screen);
    return screen;
}

inline void expectScreen(const Screen& actual, const Screen& expected) {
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
    EXPECT_EQ(actual.thresholdFrame, expected.thresholdFrame);
    EXPECT_EQ(actual.peakFrame, expected.peakFrame);
    EXPECT_EQ(actual.modeEntry, expected.modeEntry);
}

// One thing a user does.
struct Step {
    enum class Kind { StartupTimer, TypeThreshold, TypePeakTime, ChooseMode, ChooseFilter };
    Kind kind;
    int number = 0;  // the LED, or the list entry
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
        return "?";
    }
};

inline Step startUp() {
    return {Step::Kind::StartupTimer, 0, {}};
}
inline Step threshold(int led, std::string text) {
    return {Step::Kind::TypeThreshold, led, std::move(text)};
}
inline Step peakTime(std::string text) {
    return {Step::Kind::TypePeakTime, 0, std::move(text)};
}
inline Step mode(int index) {
    return {Step::Kind::ChooseMode, index, {}};
}
inline Step filter(int index) {
    return {Step::Kind::ChooseFilter, index, {}};
}

// The window around a Calculator: boxes that take an integer or an entry under
// way and report it, and refuse any other text, lists, and a screen that takes
// every update.
class Window {
public:
    Window() : m_inputs(WindowInputs::defaults()) {}

    void perform(const Step& step) {
        switch (step.kind) {
            case Step::Kind::StartupTimer:
                apply(m_calculator.startupTimerFired(m_inputs));
                break;
            case Step::Kind::TypeThreshold: {
                const BoxEdit box = judgeBoxEdit(step.text);
                if (box.reportsChange()) {
                    m_inputs.thresholds.at(static_cast<std::size_t>(step.number - 1)) = box.value;
                    apply(m_calculator.thresholdChanged(m_inputs));
                }
                break;
            }
            case Step::Kind::TypePeakTime: {
                const BoxEdit box = judgeBoxEdit(step.text);
                if (box.reportsChange()) {
                    m_inputs.peakTime = box.value;
                    apply(m_calculator.peakTimeChanged(m_inputs));
                }
                break;
            }
            case Step::Kind::ChooseMode:
                m_inputs.modeIndex = step.number;
                m_screen.modeEntry = step.number;
                apply(m_calculator.modeChosen(m_inputs));
                break;
            case Step::Kind::ChooseFilter:
                m_inputs.filterIndex = step.number;
                apply(m_calculator.filterChosen(m_inputs));
                break;
        }
    }

    const Screen& screen() const { return m_screen; }
    const Calculator& calculator() const { return m_calculator; }

private:
    // Every part the update carries replaces what is shown.
    void apply(const WindowUpdate& update) {
        if (update.modeSelection) {
            m_inputs.modeIndex = *update.modeSelection;
            m_screen.modeEntry = *update.modeSelection;
        }
        if (update.outputs) {
            m_screen.outputs = *update.outputs;
        }
        if (update.thresholdWarning) {
            m_screen.thresholdFrame = *update.thresholdWarning;
        }
        if (update.peakWarning) {
            m_screen.peakFrame = *update.peakWarning;
        }
    }

    WindowInputs m_inputs;
    Calculator m_calculator;
    Screen m_screen = beforeStartUp();
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    Screen expected;
};

inline void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string steps;
        for (const Step& step : c.steps) {
            steps += "\n  " + step.describe();
        }
        SCOPED_TRACE(std::string(c.name) + steps);
        Window window;
        for (const Step& step : c.steps) {
            window.perform(step);
            // The save buttons write what the calculator keeps: always what is shown.
            ASSERT_EQ(window.calculator().shown(), window.screen().outputs) << step.describe();
        }
        expectScreen(window.screen(), c.expected);
    }
}

}  // namespace test
}  // namespace korvix
