/*
 * Puts together the Russian messages about saving, copying, reading and writing files; the
 * functions return text and open no file themselves. The three refusal messages share
 * refusalReasons, which turns the faults recorded in Outputs into sentences. System errors are
 * first looked up in a table of known numbers and fall back to the error's own text.
 * configurationProblemMessage explains why a configuration read from a firmware file can't be
 * shown.
 */
#include "output/saving.h"

#include <cerrno>

#include "calc/code_text.h"

namespace korvix {
namespace {

std::string fileName(const std::filesystem::path& file) {
    // UTF-8 on every system, whatever the local code page.
    const std::u8string name = file.u8string();
    // u8string() gives char8_t units, which don't join with std::string, so they are copied one by
    // one into plain chars with the same bytes.
    return std::string(name.begin(), name.end());
}

std::string reasonInRussian(std::error_code error) {
    // The numbers below are compared for these two categories alone. In another category the same
    // number can mean something else, so such an error keeps its own message.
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

std::string saveFailureMessage(const std::filesystem::path& file, std::error_code error) {
    return "Не удалось сохранить файл\n" + fileName(file) + "\n(" + reasonInRussian(error) + ").";
}

namespace {

// What keeps the EEPROM bytes from being laid out, one line each.
std::string refusalReasons(const Outputs& shown) {
    // Without settings there are no codes to name, and returning here keeps the lookup of the
    // codes below from reading an absent value.
    if (!shown.settings) {
        return "\nКоды ещё не рассчитаны.";
    }
    const EepromImageFaults& faults = shown.hexBlockFaults;
    std::string reasons;
    if (!faults.ledsOutsideByte.empty()) {
        std::string leds;
        std::string codes;
        // LEDs count from 1 and codes from 0, so LED 3 reads codes[2]. Both lists grow side by
        // side: LEDs 3 and 7 give "3, 7" and their two codes in the same order.
        for (const int led : faults.ledsOutsideByte) {
            leds += (leds.empty() ? "" : ", ") + std::to_string(led);
            codes += (codes.empty() ? "" : ", ") +
                     codeText(shown.settings->codes[static_cast<std::size_t>(led - 1)]);
        }
        reasons += faults.ledsOutsideByte.size() == 1
                       ? "\nКод светодиода " + leds + " (" + codes +
                             ") не помещается в один байт EEPROM: увеличьте его порог."
                       : "\nКоды светодиодов " + leds + " (" + codes +
                             ") не помещаются в один байт EEPROM: увеличьте их пороги.";
    }
    if (faults.noPeakByte) {
        reasons +=
            "\nДля времени свечения/убывания пик. индикатора ещё нет байта: введите время от "
            "0 до " +
            std::to_string(kLongestPeakTime) + " мсек.";
    }
    if (faults.noFilterByte) {
        reasons += "\nRC-фильтр ещё не выбран: выберите его в списке.";
    }
    // Stays empty when no fault is set; the message is then its first sentence alone.
    return reasons;
}

}  // namespace

std::string hexRefusedMessage(const Outputs& shown) {
    return "HEX код не сохранён." + refusalReasons(shown);
}

std::string firmwareWriteRefusedMessage(const Outputs& shown) {
    return "Файл прошивки не записан." + refusalReasons(shown);
}

std::string hexCopyRefusedMessage(const Outputs& shown) {
    return "HEX-блок не скопирован." + refusalReasons(shown);
}

std::string readFailureMessage(const std::filesystem::path& file, std::error_code error) {
    std::string reason;
    // Separate from the table in reasonInRussian because the same number reads differently here:
    // ENOENT is a missing file rather than a missing folder, and EACCES a missing right to read
    // rather than to write.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
            case ENOENT:
            case ENOTDIR:
                reason = "файл не найден";
                break;
            case EACCES:
            case EPERM:
                reason = "нет прав на чтение";
                break;
            case EISDIR:
                reason = "это папка";
                break;
            default:
                break;
        }
    }
    // An empty reason means that no case above matched.
    if (reason.empty()) {
        reason = error.message();
    }
    return "Не удалось прочитать файл\n" + fileName(file) + "\n(" + reason + ").";
}

std::string brokenFirmwareMessage(const std::filesystem::path& file, const HexError& error) {
    return "Файл\n" + fileName(file) + "\nне является исправным файлом Intel HEX.\nСтрока " +
           std::to_string(error.lineNumber) + ": " + error.message + ".";
}

// modeIndex must be a valid index into kMeasurementModes, and inputs.thresholds needs an entry for
// every code.
std::string configurationProblemMessage(const std::filesystem::path& file,
                                        const ConfigurationReading& reading,
                                        const ConfigurationInputs& inputs, int modeIndex) {
    const std::string head = "Конфигурацию из файла\n" + fileName(file) + "\nнельзя показать";
    if (!reading.configuration) {
        return head + ": в файле нет конфигурации по адресам " + configurationRangeText() +
               " (нет записей для " + addressRangesText(reading.missingAddresses) + ").";
    }
    const FirmwareConfiguration& configuration = *reading.configuration;
    std::string problems;
    bool unreachable = false;
    for (std::size_t i = 0; i < configuration.codes.size(); ++i) {
        if (inputs.thresholds[i]) {
            continue;
        }
        const std::string led = "светодиода " + std::to_string(i + 1);
        if (configuration.codes[i] == 0) {
            problems += "\nКод " + led + " равен 00: он не соответствует никакому порогу.";
        } else {
            problems +=
                "\nКод " + led + " (" + codeText(configuration.codes[i]) +
                ") не даёт ни один целый порог в единицах «" +
                std::string(kMeasurementModes[static_cast<std::size_t>(modeIndex)].entryText) +
                "».";
            // Set for nonzero codes only, because other units can help them. Code 00 matches no
            // threshold, so it alone must not bring up the advice to change units.
            unreachable = true;
        }
    }
    if (!inputs.filterIndex) {
        problems += "\nБайт RC-фильтра " + codeText(configuration.filterByte) +
                    " не соответствует ни одному пункту списка (01, 02, 04 … 80).";
    }
    // An empty result tells the caller that every code has a threshold and the filter byte has its
    // list entry.
    if (problems.empty()) {
        return {};
    }
    if (unreachable) {
        problems += "\nВыберите другие единицы измерения (в единицах «" +
                    std::string(kMeasurementModes[0].entryText) +
                    "» даётся любой код от 01 до FF) и откройте файл снова.";
    }
    return head + ":" + problems;
}

std::string firmwareWrittenNotice(const std::filesystem::path& file) {
    return "Конфигурация записана в файл прошивки\n" + fileName(file);
}

}  // namespace korvix
