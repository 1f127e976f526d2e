#include "output/saving.h"

#include <cerrno>

#include "calc/code_text.h"

namespace korvix {
namespace {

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

std::string saveFailureMessage(const std::filesystem::path& file, std::error_code error) {
    // UTF-8 on every system, whatever the local code page.
    const std::u8string name = file.u8string();
    return "Не удалось сохранить файл\n" + std::string(name.begin(), name.end()) + "\n(" +
           reasonInRussian(error) + ").";
}

std::string hexRefusedMessage(const Outputs& shown) {
    std::string message = "HEX код не сохранён";
    if (!shown.settings) {
        return message + ": коды ещё не рассчитаны.";
    }
    const EepromImageFaults& faults = shown.hexBlockFaults;
    std::string reasons;
    if (!faults.ledsOutsideByte.empty()) {
        std::string leds;
        std::string codes;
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
    return message + "." + reasons;
}

}  // namespace korvix
