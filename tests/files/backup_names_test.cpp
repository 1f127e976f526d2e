// The names of backups: simple, numbered, and numbered only where numbered
// backups exist already.
#include "files/backup_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/files.h"
#include "temporary_folder.h"

namespace korvix {
namespace {

namespace fs = std::filesystem;

// Puts the whole result into one text, so that a table entry checks the name and the permission to
// replace together.
std::string describe(const std::optional<BackupName>& name) {
    if (!name) {
        return "none";
    }
    // The generic form has forward slashes on every platform, and the u8string is copied by
    // characters because it does not convert to std::string.
    const std::u8string text = name->name.generic_u8string();
    return std::string(text.begin(), text.end()) + (name->replaceExisting ? " (replaced)" : "");
}

TEST(BackupName, FollowsTheControlAndTheNumberedBackupsThere) {
    const std::vector<fs::path> none;
    // The numbered backup here belongs to another file, so the first number for fw.hex is still 1.
    const std::vector<fs::path> simpleOnly = {"fw.hex", "fw.hex~", "other.hex.~4~"};
    // The next number is one above the highest, here 3. In the list after this one, 10 counts as
    // higher than 9 although it sorts first as text, so 11 follows.
    const std::vector<fs::path> numbered = {"fw.hex", "fw.hex.~1~", "fw.hex.~2~", "fw.hex~"};
    // Numbers compare as numbers, past any integer too; names that only look
    // numbered do not count.
    const std::vector<fs::path> nines = {"fw.hex.~9~", "fw.hex.~10~", "fw.hex.~2~"};
    // Adding one carries through every nine, so the next number is one digit longer than this one.
    const std::vector<fs::path> huge = {"fw.hex.~99999999999999999999~"};
    const std::vector<fs::path> lookalikes = {"fw.hex.~0~",  "fw.hex.~01~", "fw.hex.~~",
                                              "fw.hex.~1a~", "fw.hex.~1",   "fw.hex.~1~.bak",
                                              "xfw.hex.~3~", "fw.hex~.~5~"};
    const struct {
        const char* name;
        BackupControl control;
        const char* suffix;
        // A reference to one of the lists above, which therefore have to outlive the table.
        const std::vector<fs::path>& names;
        const char* backup;
    } cases[] = {
        {"none", BackupControl::None, "~", numbered, "none"},
        {"simple", BackupControl::Simple, "~", none, "dir/fw.hex~ (replaced)"},
        {"simple beside numbered ones", BackupControl::Simple, "~", numbered,
         "dir/fw.hex~ (replaced)"},
        {"simple, own suffix", BackupControl::Simple, ".orig", none, "dir/fw.hex.orig (replaced)"},
        {"numbered, the first", BackupControl::Numbered, "~", simpleOnly, "dir/fw.hex.~1~"},
        {"numbered, the next", BackupControl::Numbered, "~", numbered, "dir/fw.hex.~3~"},
        {"numbered after 10", BackupControl::Numbered, "~", nines, "dir/fw.hex.~11~"},
        {"numbered past any integer", BackupControl::Numbered, "~", huge,
         "dir/fw.hex.~100000000000000000000~"},
        {"numbered, look-alikes only", BackupControl::Numbered, "~", lookalikes, "dir/fw.hex.~1~"},
        {"existing without numbered ones", BackupControl::Existing, "~", simpleOnly,
         "dir/fw.hex~ (replaced)"},
        {"existing, look-alikes only", BackupControl::Existing, ".b", lookalikes,
         "dir/fw.hex.b (replaced)"},
        {"existing with numbered ones", BackupControl::Existing, "~", numbered, "dir/fw.hex.~3~"},
    };
    // The names come from the table and not from a disk, so the folder dir need not exist; it only
    // has to reappear in the result.
    for (const auto& c : cases) {
        EXPECT_EQ(describe(backupName(fs::path("dir") / "fw.hex", c.control, c.suffix, c.names)),
                  c.backup)
            << c.name;
    }
}

// The folder is looked at as it is now: a name in the current folder too.
TEST(BackupName, LooksAtTheFolderOfTheFile) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "fw.hex";
    // The temporary stream closes at the end of this statement, so the file is there before the
    // folder is listed.
    std::ofstream(folder / "fw.hex.~7~") << "seventh";
    // Counting goes on from the highest number found, 7, and does not fill the free numbers below
    // it.
    EXPECT_EQ(backupNameNow(file, BackupControl::Existing, "~")->name, folder / "fw.hex.~8~");
    // A folder that does not exist shows no numbered backups, so the simple name is chosen and no
    // error arises.
    EXPECT_EQ(backupNameNow(folder / "missing" / "fw.hex", BackupControl::Existing, "~")->name,
              folder / "missing" / "fw.hex~");
    // The current folder belongs to the whole process, so it is put back right after the call,
    // before the result is checked and the temporary folder goes away.
    const fs::path current = fs::current_path();
    fs::current_path(folder.path());
    // A bare name has no folder part: the search must use the current folder, and the result stays
    // bare too.
    const std::optional<BackupName> here = backupNameNow("fw.hex", BackupControl::Numbered, "~");
    fs::current_path(current);
    EXPECT_EQ(here->name, fs::path("fw.hex.~8~"));
}

}  // namespace
}  // namespace korvix
