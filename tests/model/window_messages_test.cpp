// The Russian messages of the window, looked up in the Russian catalogue as the
// window looks them up: files that could not be read or written.
#include "model/window_messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/files.h"
#include "russian_text.h"

namespace korvix {
namespace {

FileError systemFault(std::errc error) {
    FileError fault;
    fault.problem = FileProblem::System;
    fault.system = std::make_error_code(error);
    return fault;
}

FileError fault(FileProblem problem, std::string_view path = "") {
    FileError error;
    error.problem = problem;
    error.path = pathFromUtf8(path);
    error.size = 200u << 20u;
    error.waited = std::chrono::seconds(10);
    return error;
}

FileError partlyWritten() {
    FileError error = systemFault(std::errc::no_space_on_device);
    error.problem = FileProblem::PartlyWritten;
    return error;
}

FileError leftBehind(FileError error, std::string_view copy) {
    error.leftBehind = pathFromUtf8(copy);
    return error;
}

TEST(SaveFailureMessage, NamesTheFileAndTheRealReasonInRussian) {
    const struct {
        FileError error;
        const char* reason;
    } cases[] = {
        {systemFault(std::errc::no_such_file_or_directory), "(папка не найдена)."},
        {systemFault(std::errc::permission_denied), "(нет прав на запись)."},
        {systemFault(std::errc::no_space_on_device), "(на диске нет места)."},
        {systemFault(std::errc::read_only_file_system), "(диск доступен только для чтения)."},
        {fault(FileProblem::Folder), "(под этим именем есть папка)."},
        {fault(FileProblem::ReadOnlyFile), "(файл защищён от записи; он остался как был)."},
        {fault(FileProblem::FolderNotWritable, "/tmp/Папка"),
         "(нет прав на запись в папку /tmp/Папка, а новое содержимое сначала записывается в "
         "неё; ничего не записано)."},
        {fault(FileProblem::DanglingLink, "/tmp/нет.hex"),
         "(это символическая ссылка на несуществующий файл /tmp/нет.hex)."},
        {fault(FileProblem::NoReader), "(ни одна программа не читала из этого канала FIFO 10 с)."},
        {fault(FileProblem::InUse),
         "(файл открыт другой программой, которая не даёт его изменить; он остался как был)."},
        {fault(FileProblem::AppendOnlyFolder, "/tmp/Журнал"),
         "(папка /tmp/Журнал только для дополнения: копию, которая заменила бы файл, из неё "
         "нельзя было бы удалить; ничего не записано)."},
        {fault(FileProblem::DeviceName), "(это имя устройства, а не файла; ничего не записано)."},
        {fault(FileProblem::FolderName), "(имя, оканчивающееся на «/», называет папку)."},
        {fault(FileProblem::Busy), "(другая программа записывала его 10 с; файл остался как был)."},
        {fault(FileProblem::NameKeptChanging),
         "(другая программа раз за разом ставила под это имя другие файлы; ничего не записано)."},
        {fault(FileProblem::StandardOutput),
         "(«-» обозначает стандартный вывод, а не файл; ничего не записано)."},
        {fault(FileProblem::ChangedSinceRead),
         "(другая программа изменила или создала файл после того, как он был прочитан; ничего "
         "не записано)."},
        {leftBehind(systemFault(std::errc::operation_not_permitted), "/tmp/Папка/.korvix-a.tmp"),
         "(нет прав на запись; папка не позволила удалить копию /tmp/Папка/.korvix-a.tmp)."},
        // The copy with the complete new content is named once, by the reason.
        {leftBehind(partlyWritten(), "/tmp/Папка/.korvix-a.tmp"),
         "(файл переписан лишь частично (на диске нет места); всё новое содержимое — в файле "
         "/tmp/Папка/.korvix-a.tmp)."},
    };
    const std::filesystem::path file = std::filesystem::path(u8"/tmp/Папка/Config.txt");
    for (const auto& c : cases) {
        EXPECT_EQ(russian(saveFailureMessage(file, c.error)),
                  std::string("Не удалось сохранить файл\n/tmp/Папка/Config.txt\n") + c.reason)
            << c.reason;
    }
}

TEST(ReadFailureMessage, NamesTheFileAndTheReasonInRussian) {
    const struct {
        FileError error;
        const char* reason;
    } cases[] = {
        {systemFault(std::errc::no_such_file_or_directory), "(файл не найден)."},
        {systemFault(std::errc::permission_denied), "(нет прав на чтение)."},
        {fault(FileProblem::Folder), "(это папка)."},
        {fault(FileProblem::FolderName), "(имя, оканчивающееся на «/», называет папку)."},
        {fault(FileProblem::NotAFile), "(это не обычный файл, а устройство или канал FIFO)."},
        {fault(FileProblem::TooLarge), "(это не файл прошивки: 200 МиБ)."},
        {fault(FileProblem::OutOfMemory), "(недостаточно памяти)."},
        {fault(FileProblem::NoData), "(из канала FIFO ничего не пришло за 10 с)."},
        {fault(FileProblem::InUse), "(файл открыт другой программой, которая не даёт его читать)."},
        {fault(FileProblem::TooSlow), "(канал FIFO не передал всё содержимое за 10 с)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(russian(readFailureMessage("/tmp/korvix.hex", c.error)),
                  std::string("Не удалось прочитать файл\n/tmp/korvix.hex\n") + c.reason)
            << c.reason;
    }
}

}  // namespace
}  // namespace korvix

namespace korvix {
namespace {

// Codes outside one byte: one LED or several, each language in its own form
// of the number (the English window too: the source words say "LED(s)").
TEST(HexRefusedMessage, CountsTheLedsInEachLanguage) {
    const auto refusal = [](std::vector<int> leds) {
        Outputs shown;
        shown.settings = FirmwareSettings{};
        for (const int led : leds) {
            shown.settings->codes[static_cast<std::size_t>(led - 1)] = 0x494;
        }
        shown.settings->filterByte = 0x04;
        shown.settings->peakByte = 0x2A;
        shown.hexBlockFaults.ledsOutsideByte = std::move(leds);
        return hexRefusedMessage(shown);
    };
    const struct {
        std::vector<int> leds;
        const char* english;
        const char* russian;
    } cases[] = {
        {{1},
         "HEX code not saved.\nThe code of LED 1 ($494) does not fit in one EEPROM byte: raise "
         "its threshold.",
         "HEX код не сохранён.\nКод светодиода 1 ($494) не помещается в один байт EEPROM: "
         "увеличьте его порог."},
        {{1, 2, 3},
         "HEX code not saved.\nThe codes of LEDs 1, 2, 3 ($494, $494, $494) do not fit in one "
         "EEPROM byte: raise their thresholds.",
         "HEX код не сохранён.\nКоды светодиодов 1, 2, 3 ($494, $494, $494) не помещаются в "
         "один байт EEPROM: увеличьте их пороги."},
    };
    for (const auto& c : cases) {
        const ScreenText message = refusal(c.leds);
        EXPECT_EQ(englishShown(message), c.english);
        EXPECT_EQ(russian(message), c.russian);
    }
}

}  // namespace
}  // namespace korvix
