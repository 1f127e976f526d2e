#include "output/saving.h"

#include <cerrno>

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

std::string hexRefusedMessage(const EepromImageFaults&) {
    return "HEX код не сохранён: код больше FF не помещается в один байт EEPROM.\n"
           "Увеличьте пороги, чтобы каждый код был не больше FF.";
}

}  // namespace korvix
