#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/window_view.h"
#include "calc/code_calculator.h"

namespace korvix {

// A window without a toolkit: every input is a plain member that the caller
// sets, every output is kept where the caller can read it. The command-line tool
// runs the switchboard on it, and the tests use it to see what a user would see.
class HeadlessWindow : public WindowView {
public:
    struct Message {
        std::string caption;
        std::string text;
    };

    HeadlessWindow();

    // Inputs, as the user left them.
    std::array<std::string, kLedCount> thresholdTexts;
    std::string peakTime = "500";
    int mode = 0;
    int filter = 0;
    // The answer of the next save dialogs: a file name, or no value to cancel.
    std::optional<std::filesystem::path> saveAnswer;

    // Outputs, as the window shows them.
    std::array<std::string, kLedCount> codeTexts;
    std::string eepromLine = "0";
    std::string sourceText;
    std::vector<std::string> hexLines;
    bool thresholdWarning = false;
    bool peakWarning = false;
    std::vector<std::optional<int32_t>> chartPoints;
    double chartMinimum = 0.0;
    double chartMaximum = 256.0;
    std::vector<Message> messages;
    std::vector<std::string> savePresets;  // the preset name of every save dialog shown

    std::string thresholdText(int led) const override;
    std::string peakTimeText() const override { return peakTime; }
    int modeIndex() const override { return mode; }
    int filterIndex() const override { return filter; }
    void setModeIndex(int index) override { mode = index; }
    void setCodeText(int led, const std::string& text) override;
    void setEepromLine(const std::string& line) override { eepromLine = line; }
    void setSourceText(const std::string& text) override { sourceText = text; }
    void setHexLines(const std::vector<std::string>& lines) override { hexLines = lines; }
    void setThresholdWarningVisible(bool visible) override { thresholdWarning = visible; }
    void setPeakWarningVisible(bool visible) override { peakWarning = visible; }
    void clearChartSeries() override { chartPoints.clear(); }
    void addChartPoint(std::optional<int32_t> value) override { chartPoints.push_back(value); }
    void setChartVerticalMaximum(double value) override { chartMaximum = value; }
    void setChartVerticalMinimum(double value) override { chartMinimum = value; }
    void showMessage(const std::string& caption, const std::string& text) override {
        messages.push_back({caption, text});
    }
    std::optional<std::filesystem::path> askSaveFileName(SaveTarget target,
                                                         const std::string& presetName) override;
};

}  // namespace korvix
