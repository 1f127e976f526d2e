#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/text_stores.h"
#include "app/window_view.h"
#include "calc/code_calculator.h"
#include "calc/filter_setting.h"
#include "calc/mode_table.h"
#include "calc/peak_setting.h"
#include "calc/threshold_check.h"
#include "output/eeprom_image_builder.h"
#include "output/eeprom_line_builder.h"
#include "output/hex_block_builder.h"
#include "output/source_text_builder.h"

namespace korvix {

inline constexpr const char* kSourceFilePreset = "Source_code_Korvix.txt";
inline constexpr const char* kHexFilePreset = "Config_EEPROM_Korvix.txt";
inline constexpr const char* kSaveCaption = "Сохранение конфигурации";

// Owns the calculation and output blocks and connects them to the window.
//
// The road of an input: a threshold change passes ThresholdCheck, which selects
// the mode in ModeTable; the new factor updates FilterSetting and then
// PeakSetting, and each of their announcements runs the recalculation fan-out:
// CodeCalculator fills the chart and the code column; the last code box starts
// EepromLineBuilder, whose line rebuilds the source text and is shown in the
// EEPROM line box; that box's change builds the EEPROM image and the HEX block;
// last the chart takes its vertical range from thresholds 12 and 1. A mode, filter
// or peak-time change enters the same road further down. Everything runs
// synchronously, each step to its end before the next.
class Switchboard {
public:
    explicit Switchboard(WindowView& view);
    Switchboard(const Switchboard&) = delete;
    Switchboard& operator=(const Switchboard&) = delete;

    // The window's events.
    void thresholdChanged(int led);  // a threshold box reported a new integer
    void modeChosen();               // the user picked an entry of the mode list
    void filterChosen();             // the user picked an entry of the filter list
    void peakTimeChanged();          // the peak-time box reported a new integer
    void startupTimerFired();        // the one-shot timer 300 ms after start
    void saveSourceClicked();
    void saveHexClicked();

    // What the last calculation left, as the window shows and saves it.
    const std::string& codeText(int led) const {
        return m_codeTexts.at(static_cast<std::size_t>(led - 1));
    }
    const std::string& eepromLine() const { return m_eepromLine; }
    const std::string& sourceText() const { return m_memo.text(); }
    std::vector<std::string> sourceLines() const { return m_memo.lines(); }
    const std::vector<std::string>& hexLines() const { return m_hexList.lines(); }
    const std::string& eepromImage() const { return m_imageBuilder.image(); }

private:
    std::optional<int32_t> thresholdValue(int led) const;
    void recalculate();
    void setCodeText(int led, const std::string& text);
    void setEepromLine(const std::string& line);
    void saveLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

    WindowView& m_view;

    // The window's stores: what the code boxes, the EEPROM line box, the source
    // memo and the HEX list hold, and the file names last chosen for saving.
    std::array<std::string, kLedCount> m_codeTexts;
    std::string m_eepromLine = "0";
    SourceMemoText m_memo;
    HexBlockList m_hexList;
    std::filesystem::path m_sourceFileMemory;
    std::filesystem::path m_hexFileMemory;

    ThresholdCheck m_thresholdCheck;
    ModeTable m_modeTable;
    FilterSetting m_filterSetting;
    PeakSetting m_peakSetting;
    CodeCalculator m_codeCalculator;
    EepromLineBuilder m_lineBuilder;
    SourceTextBuilder m_sourceBuilder;
    EepromImageBuilder m_imageBuilder;
    HexBlockBuilder m_hexBuilder;
};

// The Russian message for a file that could not be written, naming the file and the reason.
std::string saveFailureMessage(const std::filesystem::path& file, std::error_code error);

// The Russian message shown instead of saving a HEX block that could not be built.
extern const char* const kHexRefusedMessage;

}  // namespace korvix
