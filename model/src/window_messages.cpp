#include "model/window_messages.h"

#include <cerrno>
#include <chrono>

#include "numbers/code_text.h"

namespace korvix {
namespace {

// The name on one line, control characters escaped.
std::string fileName(const std::filesystem::path& file) {
    return printableName(file);
}

constexpr const char* kFolderNameReason = "имя, оканчивающееся на «/», называет папку";

std::string seconds(std::chrono::milliseconds wait) {
    return std::to_string(wholeSeconds(wait)) + " с";
}

std::string systemReason(std::error_code error, const char* noPermission) {
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
            case EACCES:
            case EPERM:
                return noPermission;
            case ENOENT:
            case ENOTDIR:
                return "папка не найдена";
            case ENOSPC:
                return "на диске нет места";
            case EFBIG:
                return "файл больше, чем позволено";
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

std::string writeReason(const FileError& error) {
    switch (error.problem) {
        case FileProblem::EmptyName:
            return "имя файла пусто";
        case FileProblem::Folder:
            return "под этим именем есть папка";
        case FileProblem::FolderName:
            return kFolderNameReason;
        case FileProblem::Busy:
            return "другая программа записывала его " + seconds(error.waited) +
                   "; файл остался как был";
        case FileProblem::ChangedSinceRead:
            return "другая программа изменила или создала файл после того, как он был прочитан; "
                   "ничего не записано";
        case FileProblem::ReadOnlyFile:
            return "файл защищён от записи; он остался как был";
        case FileProblem::FolderNotWritable:
            // Said of a new name and of an existing file alike: nothing was written.
            return "нет прав на запись в папку " + fileName(error.path) +
                   ", а новое содержимое сначала записывается в неё; ничего не записано";
        case FileProblem::DanglingLink:
            return "это символическая ссылка на несуществующий файл " + fileName(error.path);
        case FileProblem::NoReader:
            return "ни одна программа не читала из этого канала FIFO " + seconds(error.waited);
        case FileProblem::PartlyWritten:
            return "файл переписан лишь частично (" + systemReason(error.system, "нет прав") +
                   "); всё новое содержимое — в файле " + fileName(error.path);
        case FileProblem::InUse:
            return "файл открыт другой программой, которая не даёт его изменить; он остался как "
                   "был";
        case FileProblem::AppendOnlyFolder:
            return "папка " + fileName(error.path) +
                   " только для дополнения: копию, которая заменила бы файл, из неё нельзя было "
                   "бы удалить; ничего не записано";
        case FileProblem::DeviceName:
            return "это имя устройства, а не файла; ничего не записано";
        default:
            return systemReason(error.system, "нет прав на запись");
    }
}

}  // namespace

std::string saveFailureMessage(const std::filesystem::path& file, const FileError& error) {
    std::string reason = writeReason(error);
    if (!error.leftBehind.empty()) {
        reason += "; папка не позволила удалить копию " + fileName(error.leftBehind);
    }
    return "Не удалось сохранить файл\n" + fileName(file) + "\n(" + reason + ").";
}

namespace {

// What keeps the EEPROM bytes from being laid out, one line each.
std::string refusalReasons(const Outputs& shown) {
    if (!shown.settings) {
        return "\nКоды ещё не рассчитаны.";
    }
    const EepromImageFaults& faults = shown.hexBlockFaults;
    std::string reasons;
    if (!faults.ledsOutsideByte.empty()) {
        std::string leds;
        std::string codes;
        for (const int led : faults.ledsOutsideByte) {
            leds += (leds.empty() ? "" : ", ") + std::to_string(led);
            codes += (codes.empty() ? "" : ", ") +
                     markedCodeText(shown.settings->codes[static_cast<std::size_t>(led - 1)]);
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
    return reasons;
}

}  // namespace

std::string hexRefusedMessage(const Outputs& shown) {
    return "HEX код не сохранён." + refusalReasons(shown);
}

std::string firmwareWriteRefusal(const Outputs& shown, const StandingFrames& frames) {
    if (shown.hexBlock.empty()) {
        return "Файл прошивки не записан." + refusalReasons(shown);
    }
    // The HEX block is saved as it stands, frame or not (the user pastes it
    // himself); a firmware gets only what the window shows without a red frame.
    if (!frames.any()) {
        return {};
    }
    std::string text = "Файл прошивки не записан, пока видна красная рамка.";
    if (frames.threshold) {
        for (const std::string& note : frames.thresholdNotes) {
            if (!note.empty()) {
                text += "\n" + note;
            }
        }
    }
    if (frames.refusedPeakTime && shown.settings && shown.settings->peakByte) {
        const int32_t byte = *shown.settings->peakByte;
        text += "\nВремя свечения/убывания пик. индикатора " +
                std::to_string(*frames.refusedPeakTime) + " мсек вне диапазона 0–" +
                std::to_string(kLongestPeakTime) + " мсек: в прошивку попал бы прежний байт " +
                markedCodeText(byte) + ", то есть " + std::to_string(peakTimeOfByte(byte)) +
                " мсек.";
    }
    return text + "\nИсправьте отмеченные значения и запишите снова.";
}

std::string hexCopyRefusedMessage(const Outputs& shown) {
    return "HEX-блок не скопирован." + refusalReasons(shown);
}

std::string readFailureMessage(const std::filesystem::path& file, const FileError& error) {
    std::string reason;
    switch (error.problem) {
        case FileProblem::EmptyName:
            reason = "имя файла пусто";
            break;
        case FileProblem::Folder:
            reason = "это папка";
            break;
        case FileProblem::FolderName:
            reason = kFolderNameReason;
            break;
        case FileProblem::NotAFile:
            reason = "это не обычный файл, а устройство или канал FIFO";
            break;
        case FileProblem::TooLarge:
            reason = "это не файл прошивки: " +
                     (error.size > 0
                          ? std::to_string(wholeMebibytes(error.size))
                          : "больше " + std::to_string(wholeMebibytes(kLargestFirmwareFile))) +
                     " МиБ";
            break;
        case FileProblem::OutOfMemory:
            reason = "недостаточно памяти";
            break;
        case FileProblem::NoData:
            reason = "из канала FIFO ничего не пришло за " + seconds(error.waited);
            break;
        case FileProblem::InUse:
            reason = "файл открыт другой программой, которая не даёт его читать";
            break;
        case FileProblem::TooSlow:
            reason = "канал FIFO не передал всё содержимое за " + seconds(error.waited);
            break;
        default:
            if (error.system == std::errc::no_such_file_or_directory ||
                error.system == std::errc::not_a_directory) {
                reason = "файл не найден";
            } else if (error.system == std::errc::is_a_directory) {
                reason = "это папка";
            } else {
                reason = systemReason(error.system, "нет прав на чтение");
            }
            break;
    }
    return "Не удалось прочитать файл\n" + fileName(file) + "\n(" + reason + ").";
}

namespace {

// A character as the window's message shows it: printable ones in quotes,
// others by their code; in the genitive after "с".
std::string characterInRussian(uint8_t code, bool genitive = false) {
    const std::string ending = genitive ? "а" : "";
    if (code >= 0x21 && code < 0x7F) {
        return "символ" + ending + " «" + static_cast<char>(code) + "»";
    }
    if (code == ' ') {
        return "пробел" + ending;
    }
    return "байт" + ending + " 0x" + twoDigits(code);
}

std::string recordInRussian(HexRecordType type) {
    switch (type) {
        case HexRecordType::Data:
            return "запись данных (тип 00)";
        case HexRecordType::EndOfFile:
            return "запись конца файла (тип 01)";
        case HexRecordType::ExtendedSegmentAddress:
            return "запись расширенного адреса сегмента (тип 02)";
        case HexRecordType::StartSegmentAddress:
            return "запись начального адреса сегмента (тип 03)";
        case HexRecordType::ExtendedLinearAddress:
            return "запись расширенного линейного адреса (тип 04)";
        default:
            return "запись начального линейного адреса (тип 05)";
    }
}

}  // namespace

namespace {

std::string number(std::size_t value) {
    return std::to_string(value);
}

constexpr HexFaultTexts kRussian{{
    {HexFault::EmptyFile,
     [](const HexError&) -> std::string { return "файл пуст: нет записи конца файла"; }},
    {HexFault::NoEndRecord,
     [](const HexError&) -> std::string {
         return "файл кончается здесь без записи конца файла (:00000001FF)";
     }},
    {HexFault::DataAfterEnd,
     [](const HexError& error) {
         return "данные после записи конца файла в строке " + number(error.otherLine);
     }},
    {HexFault::EmptyLine,
     [](const HexError&) -> std::string {
         return "пустая строка; каждая строка должна быть записью, начинающейся с «:»";
     }},
    {HexFault::ByteOrderMark,
     [](const HexError&) -> std::string {
         return "файл начинается с метки порядка байтов UTF-8 (EF BB BF), которая не входит "
                "ни в одну запись: сохраните файл без неё";
     }},
    {HexFault::Utf16Text,
     [](const HexError& error) {
         return std::string("файл в кодировке UTF-16 (начинается с ") +
                (error.given == 0xFF ? "FF FE" : "FE FF") +
                "), а файл Intel HEX — простой текст ASCII";
     }},
    {HexFault::NoStartCode,
     [](const HexError& error) {
         return "строка начинается не с «:», а с " + characterInRussian(error.given, true);
     }},
    {HexFault::NotHexDigit,
     [](const HexError& error) {
         return characterInRussian(error.given) + " в столбце " + number(error.column) +
                " не является шестнадцатеричной цифрой";
     }},
    {HexFault::OddDigitCount,
     [](const HexError& error) {
         return "нечётное число шестнадцатеричных цифр (" + number(error.count) +
                "), а каждый байт занимает две";
     }},
    {HexFault::TooShort,
     [](const HexError& error) {
         return "слишком короткая запись: в ней байтов " + number(error.count) +
                ", а счётчик, адрес, тип и контрольная сумма занимают 5";
     }},
    {HexFault::ByteCountMismatch,
     [](const HexError& error) {
         return "счётчик байтов " + twoDigits(error.given) + " (байтов данных " +
                number(error.given) + ") не совпадает со строкой, в которой байтов данных " +
                number(error.count);
     }},
    {HexFault::WrongChecksum,
     [](const HexError& error) {
         return "неверная контрольная сумма: в строке записана " + twoDigits(error.given) +
                ", а по байтам записи она равна " + twoDigits(error.needed);
     }},
    {HexFault::UnknownRecordType,
     [](const HexError& error) { return "неизвестный тип записи " + twoDigits(error.given); }},
    {HexFault::WrongDataCount,
     [](const HexError& error) {
         return recordInRussian(error.recordType) + ": байтов данных " + number(error.count) +
                " вместо " + number(error.expected);
     }},
    {HexFault::AddressFieldNotZero,
     [](const HexError& error) {
         return recordInRussian(error.recordType) + " с полем адреса " +
                twoDigits(error.address >> 8u) + twoDigits(error.address) +
                ", а оно должно быть 0000";
     }},
    {HexFault::SecondStartAddress,
     [](const HexError& error) {
         return "вторая запись начального адреса (" + recordInRussian(error.recordType) +
                "); первая — в строке " + number(error.otherLine);
     }},
    {HexFault::AddressGivenTwice,
     [](const HexError& error) {
         return "адрес " + addressText(error.address) +
                " задан повторно; впервые его задаёт строка " + number(error.otherLine);
     }},
}};
static_assert(wordsEveryFault(kRussian), "every fault needs its Russian text, in enum order");

}  // namespace

std::string hexFaultInRussian(const HexError& error) {
    const std::string text = hexFaultText(kRussian, error);
    return text.empty() ? "ошибка в записи" : text;
}

std::string brokenFirmwareMessage(const std::filesystem::path& file, const HexError& error) {
    return "Файл\n" + fileName(file) + "\nне является исправным файлом Intel HEX.\nСтрока " +
           std::to_string(error.lineNumber) + ": " + hexFaultInRussian(error) + ".";
}

std::string configurationProblemMessage(const std::filesystem::path& file,
                                        const OpenedConfiguration& opened, int modeIndex) {
    const std::string head = "Конфигурацию из файла\n" + fileName(file) + "\nнельзя показать";
    const ConfigurationReading& reading = opened.reading;
    if (!reading.configuration) {
        // Where only part of the range is missing, that part is named too.
        const bool wholeRange = reading.missingAddresses.size() == kConfigurationRangeSize;
        return head + ": в файле нет конфигурации по адресам " + configurationRangeText() +
               (wholeRange
                    ? std::string(".")
                    : " (нет записей для " + addressRangesText(reading.missingAddresses) + ").");
    }
    if (opened.canBeEntered()) {
        return {};
    }
    const FirmwareConfiguration& configuration = *reading.configuration;
    std::string problems;
    for (const int led : opened.unreachableLeds) {
        // Every code from 00 up has a threshold in the first units; in the
        // others the steps may jump over a code.
        problems += "\nКод светодиода " + std::to_string(led) + " (" +
                    markedCodeText(configuration.codes[static_cast<std::size_t>(led - 1)]) +
                    ") не даёт ни один целый порог в единицах «" +
                    std::string(kMeasurementModes[static_cast<std::size_t>(modeIndex)].entryText) +
                    "».";
    }
    if (opened.unknownFilterByte) {
        problems += "\nБайт RC-фильтра " + codeText(configuration.filterByte) +
                    " не соответствует ни одному пункту списка (01, 02, 04 … 80).";
    }
    if (!opened.unreachableLeds.empty()) {
        problems += "\nВыберите другие единицы измерения (в единицах «" +
                    std::string(kMeasurementModes[0].entryText) +
                    "» даётся любой код от 01 до FF) и откройте файл снова.";
    }
    return head + ":" + problems;
}

std::string savedNotice(const std::filesystem::path& file) {
    return "Сохранено: " + fileName(file.filename());
}

std::string firmwareWriteFailureMessage(const std::filesystem::path& target,
                                        const FirmwareWriting& writing) {
    if (writing.noProgram) {
        return "Файл прошивки не записан: выбран несуществующий файл\n" + fileName(target) +
               "\nНовый файл получает программу открытого файла прошивки, а ни один файл "
               "прошивки не открыт. Откройте файл прошивки (Ctrl+O) или выберите "
               "существующий.";
    }
    if (writing.readError) {
        return readFailureMessage(writing.programFile, writing.readError);
    }
    if (writing.hexError) {
        return brokenFirmwareMessage(writing.programFile, *writing.hexError);
    }
    return saveFailureMessage(target, writing.writeError);
}

std::string firmwareWrittenNotice(const std::filesystem::path& file) {
    return "Записано: " + fileName(file);
}

}  // namespace korvix
