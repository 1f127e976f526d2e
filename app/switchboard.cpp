/*
 * Connects the calculation parts to each other and to the window through callbacks set once in the
 * constructor. A change in a box starts a check or an update, which can lead to recalculate().
 * From there the codes fill the code boxes, the last code builds the EEPROM line, and that line
 * rebuilds the source text and then the image and its HEX lines. The save methods write the memo
 * and HEX list as the latest run left them, without calculating again.
 */
#include "switchboard.h"

#include <cerrno>

#include "calc/integer_box.h"
#include "output/text_file.h"

namespace korvix {
namespace {

Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

Value optionalInteger(std::optional<int32_t> value) {
    return value ? Value(*value) : Value();
}

// The errno values are compared only for the two standard categories, since the same number means
// something else in another one. Everything not listed falls through to the library's own message.
std::string reasonInRussian(std::error_code error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
            case EACCES:
            case EPERM:
                return "нет прав на запись";
            case ENOENT:
            case ENOTDIR:
                return "папка не найдена";
            case ENOSPC:
                return "на диске нет места";
            case EROFS:
                return "диск доступен только для чтения";
            case EISDIR:
                return "под этим именем есть папка";
            default:
                break;
        }
    }
    return error.message();
}

}  // namespace

const char* const kHexRefusedMessage =
    "HEX код не сохранён: код больше FF не помещается в один байт EEPROM.\n"
    "Увеличьте пороги, чтобы каждый код был не больше FF.";

std::string saveFailureMessage(const std::filesystem::path& file, std::error_code error) {
    // UTF-8 on every system, whatever the local code page.
    const std::u8string name = file.u8string();
    // The name is copied byte by byte because a char8_t string does not convert to std::string.
    return "Не удалось сохранить файл\n" + std::string(name.begin(), name.end()) + "\n(" +
           reasonInRussian(error) + ").";
}

// The callbacks hold this object's address, so it must stay where it was constructed, and the view
// must outlive it.
Switchboard::Switchboard(WindowView& view) : m_view(view) {
    // Until the first calculation every code reads "0" and the memo holds one "0" line for each
    // LED; the view is not told.
    m_codeTexts.fill("0");
    for (int led = 1; led <= kLedCount; ++led) {
        m_memo.add("0");
    }

    const auto threshold = [this](int led) { return thresholdValue(led); };
    const auto thresholdAsValue = [this](int led) { return optionalInteger(thresholdValue(led)); };
    const auto code = [this](int led) { return Value(codeText(led)); };
    const auto filterCode = [this] { return optionalText(m_filterSetting.filterCode()); };
    const auto peakCode = [this] { return optionalText(m_peakSetting.peakCode()); };

    m_thresholdCheck.threshold = threshold;
    m_thresholdCheck.thresholdTooLow = [this] { m_view.setThresholdWarningVisible(true); };
    m_thresholdCheck.thresholdsValid = [this] { m_modeTable.select(); };

    m_modeTable.modeIndex = [this] { return m_view.modeIndex(); };
    // Both settings are updated, and each can report a change of its own, so one new factor may
    // calculate twice.
    m_modeTable.modeFactorChanged = [this](const Value&) {
        m_filterSetting.update();
        m_peakSetting.update();
    };

    m_filterSetting.filterIndex = [this] { return m_view.filterIndex(); };
    m_filterSetting.filterChanged = [this](const std::string&) { recalculate(); };

    m_peakSetting.peakTime = [this] { return readBoxInteger(m_view.peakTimeText()); };
    m_peakSetting.peakChanged = [this](const std::string&) { recalculate(); };
    m_peakSetting.peakRangeFlag = [this](int32_t flag) { m_view.setPeakWarningVisible(flag != 0); };

    m_codeCalculator.threshold = threshold;
    m_codeCalculator.modeFactor = [this] { return m_modeTable.modeFactor(); };
    // This takes the threshold warning away, so a warning from seriesCode or thresholdNegative
    // stays only when it is reported after codesReady.
    m_codeCalculator.codesReady = [this](int32_t) { m_view.setThresholdWarningVisible(false); };
    m_codeCalculator.seriesReset = [this](int32_t) { m_view.clearChartSeries(); };
    m_codeCalculator.seriesCode = [this](int32_t value) {
        // A code of 250 leaves the warning as it is; 251 shows it.
        if (value > 250) {
            m_view.setThresholdWarningVisible(true);
        }
    };
    m_codeCalculator.seriesPoint = [this](std::optional<int32_t> value) {
        m_view.addChartPoint(value);
    };
    m_codeCalculator.codeText = [this](int led, const std::string& text) {
        setCodeText(led, text);
    };
    m_codeCalculator.calculationFailed = [this](const CalculationError& error) {
        m_view.showMessage(error.caption, error.text);
    };
    m_codeCalculator.thresholdNegative = [this](int) { m_view.setThresholdWarningVisible(true); };

    m_lineBuilder.code = code;
    m_lineBuilder.filter = filterCode;
    m_lineBuilder.peak = peakCode;
    // The order matters: rebuild() refills the memo through the clear and line callbacks below, so
    // its text is read afterwards. The EEPROM line comes last because setting it starts the image.
    m_lineBuilder.lineBuilt = [this](const std::string& line) {
        m_sourceBuilder.rebuild(Value(line));
        m_view.setSourceText(m_memo.text());
        setEepromLine(m_lineBuilder.line());
    };

    m_sourceBuilder.code = code;
    m_sourceBuilder.threshold = thresholdAsValue;
    m_sourceBuilder.filter = filterCode;
    m_sourceBuilder.peak = peakCode;
    m_sourceBuilder.clear = [this](const Value&) { m_memo.clear(); };
    m_sourceBuilder.line = [this](const std::string& line) { m_memo.add(line); };

    // The image takes its items from the line builder's settings, not from the text kept in
    // m_eepromLine.
    m_imageBuilder.settings = [this](int item) { return m_lineBuilder.settings().item(item); };
    m_imageBuilder.imageBuilt = [this](const std::string& image) {
        // The HEX list is emptied and filled by the callbacks below during rebuild(), so its lines
        // go to the view only after it.
        m_hexBuilder.rebuild(Value(image));
        m_view.setHexLines(m_hexList.lines());
    };

    m_hexBuilder.image = [this] { return m_imageBuilder.image(); };
    m_hexBuilder.blockStarted = [this](const Value&) { m_hexList.clear(); };
    m_hexBuilder.lineReady = [this](int number) {
        m_hexList.insert(Value(int32_t{number}), m_hexBuilder.currentLine());
    };
}

// Read from the box at each call and not kept, so a calculation sees what the box holds at that
// moment.
std::optional<int32_t> Switchboard::thresholdValue(int led) const {
    return readBoxInteger(m_view.thresholdText(led));
}

// The chart's vertical range runs from the first threshold to the last one.
void Switchboard::recalculate() {
    m_codeCalculator.calculate();
    m_view.setChartVerticalMaximum(optionalInteger(thresholdValue(kLedCount)).toReal());
    m_view.setChartVerticalMinimum(optionalInteger(thresholdValue(1)).toReal());
}

void Switchboard::setCodeText(int led, const std::string& text) {
    // LEDs count from 1 and the array from 0: LED 1 goes to index 0. LED 0 would wrap to a huge
    // index, for which at() throws. The text is stored before build(), which reads the codes back
    // through codeText().
    m_codeTexts.at(static_cast<std::size_t>(led - 1)) = text;
    m_view.setCodeText(led, text);
    // The code boxes report every change; only the last one is connected, and it
    // starts the EEPROM line once the whole column is filled.
    if (led == kLedCount) {
        m_lineBuilder.build();
    }
}

void Switchboard::setEepromLine(const std::string& line) {
    m_eepromLine = line;
    m_view.setEepromLine(line);
    m_imageBuilder.build();
}

// The LED's number is not needed: the check reads the thresholds through its callback and, when
// they are valid, goes on to the mode table.
void Switchboard::thresholdChanged(int) {
    m_thresholdCheck.check();
}

void Switchboard::modeChosen() {
    m_modeTable.select();
}

void Switchboard::filterChosen() {
    m_filterSetting.update();
}

void Switchboard::peakTimeChanged() {
    m_peakSetting.update();
}

void Switchboard::startupTimerFired() {
    // The index is set first because select() reads it back from the view.
    m_view.setModeIndex(0);
    m_modeTable.select();
}

void Switchboard::saveSourceClicked() {
    const auto file = m_view.askSaveFileName(SaveTarget::SourceText, kSourceFilePreset);
    if (!file) {
        return;
    }
    // The name is remembered before writing, so it is kept even when the save fails; a cancelled
    // dialog leaves the earlier one.
    m_sourceFileMemory = *file;
    saveLines(m_sourceFileMemory, m_memo.lines());
}

void Switchboard::saveHexClicked() {
    // Without a complete block there is nothing safe to paste into a firmware file.
    if (m_hexList.lines().empty()) {
        m_view.showMessage(kSaveCaption, kHexRefusedMessage);
        return;
    }
    const auto file = m_view.askSaveFileName(SaveTarget::HexBlock, kHexFilePreset);
    if (!file) {
        return;
    }
    m_hexFileMemory = *file;
    saveLines(m_hexFileMemory, m_hexList.lines());
}

void Switchboard::saveLines(const std::filesystem::path& file,
                            const std::vector<std::string>& lines) {
    // An error code counts as true only when its value is not zero, so a successful save shows no
    // message.
    if (const std::error_code error = writeFileAtomically(file, textFileBytes(lines))) {
        m_view.showMessage(kSaveCaption, saveFailureMessage(file, error));
    }
}

}  // namespace korvix
