// The bytes of a saved file and how a save replaces an older file.
#include "output/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output/saving.h"
#include "tests/core/default_results.h"
#include "tests/support/temporary_folder.h"

namespace korvix {
namespace {

TEST(TextFileBytes, EveryLineInWindows1251FollowedByCrLf) {
    EXPECT_EQ(textFileBytes({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(textFileBytes({}), "");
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

std::ptrdiff_t entriesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

class AtomicWrite : public ::testing::Test {
protected:
    test::TemporaryFolder m_folder;
};

TEST_F(AtomicWrite, ReplacesTheWholeOlderFileAndLeavesNoTemporaryFile) {
    const auto file = m_folder / "Config_EEPROM_Korvix.txt";
    std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
    EXPECT_FALSE(writeFileAtomically(file, "new\r\n"));
    EXPECT_EQ(test::fileContents(file), "new\r\n");
    EXPECT_EQ(entriesIn(m_folder.path()), 1);
}

TEST_F(AtomicWrite, AFailureReportsTheReasonAndKeepsWhatWasThere) {
    const auto inMissingFolder = m_folder / "missing" / "out.txt";
    EXPECT_EQ(writeFileAtomically(inMissingFolder, "x"), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));

    // A folder stands where the file should go: it stays, and no temporary file is left.
    const auto folderInTheWay = m_folder / "folder";
    std::filesystem::create_directory(folderInTheWay);
    EXPECT_TRUE(writeFileAtomically(folderInTheWay, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_EQ(entriesIn(m_folder.path()), 1);
}

TEST(SaveFailureMessage, NamesTheFileAndTheReasonInRussian) {
    const struct {
        std::errc error;
        const char* reason;
    } cases[] = {
        {std::errc::no_such_file_or_directory, "(папка не найдена)."},
        {std::errc::permission_denied, "(нет прав на запись)."},
        {std::errc::no_space_on_device, "(на диске нет места)."},
        {std::errc::read_only_file_system, "(диск доступен только для чтения)."},
        {std::errc::is_a_directory, "(под этим именем есть папка)."},
    };
    const std::filesystem::path file = std::filesystem::path(u8"/tmp/Папка/Config.txt");
    for (const auto& c : cases) {
        const std::string message = saveFailureMessage(file, std::make_error_code(c.error));
        EXPECT_EQ(message,
                  std::string("Не удалось сохранить файл\n/tmp/Папка/Config.txt\n") + c.reason)
            << std::make_error_code(c.error).message();
    }
}

}  // namespace
}  // namespace korvix
