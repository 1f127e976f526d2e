// The names of files in messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "file_test_bytes.h"
#include "files/files.h"
#include "temporary_folder.h"

namespace korvix {
namespace {

// A name with a line break or an escape sequence stays on its line in every
// message; a name from the command line is the file of those very bytes.
TEST(PrintableName, EscapesControlCharactersAndBrokenUtf8) {
    const struct {
        const char* name;
        const char* printed;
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
        EXPECT_EQ(pathFromUtf8(c.name), std::filesystem::path(c.name)) << c.printed;
#endif
    }
}

// Names that can be read or written as no file, one row each for both: a
// bad name is told as such (the tool's usage, not a failure), a missing
// folder by the system's reason, and nothing is made or changed.
TEST(FileNames, NamesThatCanBeNoFile) {
    namespace fs = std::filesystem;
    test::TemporaryFolder folder;
    fs::create_directory(folder / "folder");
    std::ofstream(folder / "korvix.hex", std::ios::binary) << test::kOlder;
    const struct {
        fs::path name;
        std::optional<FileProblem> reading;  // none: "-" reads standard input
        FileProblem writing;
    } cases[] = {
        {"", FileProblem::EmptyName, FileProblem::EmptyName},
        {folder / "folder", FileProblem::Folder, FileProblem::Folder},
        {(folder / "folder").string() + "/", FileProblem::FolderName, FileProblem::FolderName},
        {(folder / "new").string() + "/", FileProblem::FolderName, FileProblem::FolderName},
        // A regular file named with a separator after it.
        {(folder / "korvix.hex").string() + "/", FileProblem::FolderName, FileProblem::FolderName},
        {folder / "missing" / "korvix.hex", FileProblem::System, FileProblem::System},
        // Standard output is the program's own to write.
        {"-", std::nullopt, FileProblem::StandardOutput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reading) {
            const FileReading reading = readFirmwareFile(c.name);
            EXPECT_EQ(reading.error.problem, *c.reading);
            EXPECT_EQ(reading.error.badName(), *c.reading != FileProblem::System);
            EXPECT_EQ(reading.bytes, "");
        }
        const FileError error = writeFileSafely(c.name, test::kNewer);
        EXPECT_EQ(error.problem, c.writing);
        EXPECT_EQ(error.badName(),
                  c.writing != FileProblem::System && c.writing != FileProblem::StandardOutput);
    }
    EXPECT_EQ(test::fileContents(folder / "korvix.hex"), test::kOlder);
    EXPECT_EQ(test::entriesOf(folder.path()), (std::vector<std::string>{"folder", "korvix.hex"}));
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
}

}  // namespace
}  // namespace korvix
