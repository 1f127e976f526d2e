#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvix {

// Which save button asked for a file name.
enum class SaveTarget { SourceText, HexBlock };

// Everything the switchboard needs of the calculator window, with no toolkit in
// sight: the Qt window implements it, the tests and the command-line tool use
// small stand-ins. Texts are UTF-8. LED numbers run 1..12, LED 1 being the top row.
class WindowView {
public:
    virtual ~WindowView() = default;

    // Inputs, read at the moment they are needed.
    virtual std::string thresholdText(int led) const = 0;
    virtual std::string peakTimeText() const = 0;
    virtual int modeIndex() const = 0;    // -1 when no entry is selected
    virtual int filterIndex() const = 0;  // -1 when no entry is selected
    // Selects a mode entry without reporting it as a user's choice.
    virtual void setModeIndex(int index) = 0;

    // The code column, the EEPROM line, the source memo and the HEX list.
    virtual void setCodeText(int led, const std::string& text) = 0;
    virtual void setEepromLine(const std::string& line) = 0;
    // The whole source memo text (lines joined by CR LF), once per rebuild of it.
    virtual void setSourceText(const std::string& text) = 0;
    // The whole HEX list, once per rebuild of the block (empty when no block could be built).
    virtual void setHexLines(const std::vector<std::string>& lines) = 0;

    // The two red warning frames.
    virtual void setThresholdWarningVisible(bool visible) = 0;
    virtual void setPeakWarningVisible(bool visible) = 0;

    // The code chart: both series emptied; one point appended to both series
    // (no value is drawn at 0); the vertical range bounds (0 means automatic).
    virtual void clearChartSeries() = 0;
    virtual void addChartPoint(std::optional<int32_t> value) = 0;
    virtual void setChartVerticalMaximum(double value) = 0;
    virtual void setChartVerticalMinimum(double value) = 0;

    // A modal message box owned by the window; returns when it is closed.
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // The save dialog, with the preset file name put in; no value when cancelled.
    virtual std::optional<std::filesystem::path> askSaveFileName(SaveTarget target,
                                                                 const std::string& presetName) = 0;
};

}  // namespace korvix
