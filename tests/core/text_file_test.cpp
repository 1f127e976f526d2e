// The bytes of a saved file, and the Russian messages and names of files in the window.
#include "firmware/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "firmware/files.h"

#include "default_results.h"
#include "model/window_messages.h"

namespace korvix {
namespace {

// A line end closes every line, the last one too, so an empty line still gives two bytes and an
// empty list gives none: a, a blank line and b make eight bytes.
TEST(TextFileBytes, EveryLineInWindows1251FollowedByCrLf) {
    EXPECT_EQ(textFileBytes({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(textFileBytes({}), "");
    // The heading is spelled in hexadecimal because this source is UTF-8: its first letter is the
    // single byte C7 in the saved file, but D0 97 here.
    EXPECT_EQ(textFileBytes(test::kDefaultHexBlock),
              "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE"
              "\xEA\xE8 \xE2 \xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2"
              "\xEA\xE8 Korvix\r\n"
              ":10420000EA0075004E003B002F00270021001D0032\r\n"
              ":104210001A001700150014000000000000000100"
              "43\r\n"
              ":104220002A00FF00FF00FF00FF00FF00FF00FF006B\r\n"
              ":00000001FF\r\n");
}

// The letters from А to я fill C0 to FF in order, while Ё and ё sit apart at A8 and B8, so one
// fixed offset would get those two wrong. Bytes that are not valid UTF-8 become a question mark
// instead of making the conversion fail.
TEST(TextFileBytes, CyrillicLettersAndTheSignsOfTheCodePage) {
    const struct {
        const char* utf8;
        const char* windows1251;
    } cases[] = {
        {"Замените Korvix", "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 Korvix"},
        {"ЁёАяЯ", "\xA8\xB8\xC0\xFF\xDF"},
        {"«№»", "\xAB\xB9\xBB"},
        {"€", "?"},     // not in the code page
        {"\xFF", "?"},  // not UTF-8
        {"\xD0", "?"},  // a sequence cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toWindows1251(c.utf8), c.windows1251) << c.utf8;
    }
}

// An error as the system reports it. The code is built from std::errc, so the cases do not depend
// on one platform's error numbers.
FileError systemFault(std::errc error) {
    FileError fault;
    fault.problem = FileProblem::System;
    fault.system = std::make_error_code(error);
    return fault;
}

// Sets the size and the waiting time for every problem, so that the messages quoting them have
// known numbers: 200 shifted left by 20 is 209715200 bytes, shown as 200 МиБ, and the wait is
// shown as 10 с. The other messages leave them out.
FileError fault(FileProblem problem, std::string_view path = "") {
    FileError error;
    error.problem = problem;
    error.path = pathFromUtf8(path);
    error.size = 200u << 20u;
    error.waited = std::chrono::seconds(10);
    return error;
}

// Works on its own copy of the error and adds the path of a temporary file that could not be
// removed. The first reason stays, so the message gives both.
FileError leftBehind(FileError error, std::string_view copy) {
    error.leftBehind = pathFromUtf8(copy);
    return error;
}

// The file is the same in every case, so the reason has to come from the error alone. A missing
// entry is worded as a missing folder, because a save can create the file but not its folder.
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
        {fault(FileProblem::FolderName), "(имя, оканчивающееся на «/», называет папку)."},
        {fault(FileProblem::Busy), "(другая программа записывала его 10 с; файл остался как был)."},
        {fault(FileProblem::ChangedSinceRead),
         "(другая программа изменила или создала файл после того, как он был прочитан; ничего "
         "не записано)."},
        {leftBehind(systemFault(std::errc::operation_not_permitted), "/tmp/Папка/.korvix-a.tmp"),
         "(нет прав на запись; папка не позволила удалить копию /tmp/Папка/.korvix-a.tmp)."},
    };
    // The u8 prefix has the path read as UTF-8, whatever the system's narrow encoding is.
    const std::filesystem::path file = std::filesystem::path(u8"/tmp/Папка/Config.txt");
    for (const auto& c : cases) {
        EXPECT_EQ(saveFailureMessage(file, c.error),
                  std::string("Не удалось сохранить файл\n/tmp/Папка/Config.txt\n") + c.reason)
            << c.reason;
    }
}

// The same system errors are worded differently for reading: here no_such_file_or_directory means
// the file itself, and permission_denied speaks of the right to read.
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
        EXPECT_EQ(readFailureMessage("/tmp/korvix.hex", c.error),
                  std::string("Не удалось прочитать файл\n/tmp/korvix.hex\n") + c.reason)
            << c.reason;
    }
}

// A name with a line break or an escape sequence stays on its line in every
// message; a name from the command line is the file of those very bytes.
TEST(PrintableName, EscapesControlCharactersAndBrokenUtf8) {
    // Line breaks and tabs get their short escapes, other ASCII control characters two hexadecimal
    // digits. C2 9B is valid UTF-8 for the control character U+009B, so it is printed as a code
    // point, while a byte outside any valid sequence is printed as that byte.
    const struct {
        const char* name;
        const char* printed;
        // Whether the name is valid UTF-8; only the Windows branch looks at it.
        bool utf8;
    } cases[] = {
        {"/tmp/Прошивка 1.hex", "/tmp/Прошивка 1.hex", true},
        {"a\nb\rc\td", "a\\nb\\rc\\td", true},
        {"\x1B[31mred", "\\x1B[31mred", true},
        {"del\x7F", "del\\x7F", true},
        {"c1\xC2\x9B", "c1\\u009B", true},
        {"latin\xE9.hex", "latin\\xE9.hex", false},
        {"cut\xD0", "cut\\xD0", false},
    };
    for (const auto& c : cases) {
#ifdef _WIN32
        // Windows names are UTF-16: none holds bytes that are no UTF-8.
        if (!c.utf8) {
            continue;
        }
        EXPECT_EQ(printableName(pathFromUtf8(c.name)), c.printed) << c.printed;
#else
        EXPECT_EQ(printableName(c.name), c.printed) << c.printed;
        // A path holds plain bytes here, so even broken UTF-8 has to pass through unchanged, or
        // the file could not be found by its name.
        EXPECT_EQ(pathFromUtf8(c.name), std::filesystem::path(c.name)) << c.printed;
#endif
    }
}
}  // namespace
}  // namespace korvix
