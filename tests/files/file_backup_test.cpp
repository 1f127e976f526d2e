// A write that keeps the file's previous content as a backup: the backup is a
// copy with what the file has, the file keeps its names, and a backup that
// cannot be made writes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "file_attributes.h"
#include "file_test_bytes.h"
#include "files/files.h"
#include "processes.h"
#include "temporary_folder.h"

namespace korvix {
namespace {

namespace fs = std::filesystem;
using test::entriesOf;
using test::fileContents;
using test::kNewer;
using test::kOlder;

using test::statusOf;
using test::writeBytes;

FileError writeWithBackup(const fs::path& file, std::string_view bytes, const BackupCopy& backup) {
    HeldFile held;
    if (FileError fault = held.hold(file)) {
        return fault;
    }
    return held.write(bytes, kFifoWait, backup);
}

// The backup has the previous bytes and the file's mode, owner and group; the
// file has the new bytes, and nothing else is left in the folder.
TEST(Backup, KeepsThePreviousContentWithTheFilesModeAndOwner) {
    const struct {
        mode_t mode;
        uid_t owner;
        gid_t group;
    } cases[] = {
        {0600, 0, 0},
        {0640, 0, 0},
        {02755, 0, 0},
        {0640, test::kOrdinaryUser, test::kOrdinaryGroup},
        {0664, 0, test::kOrdinaryGroup},
    };
    for (const auto& c : cases) {
        if (c.owner != 0 || c.group != 0) {
            if (!test::runningAsRoot()) {
                continue;
            }
        }
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.owner) + ":" +
                     std::to_string(c.group));
        test::TemporaryFolder folder;
        const fs::path file = folder / "korvix.hex";
        writeBytes(file, kOlder, c.mode);
        if (test::runningAsRoot()) {
            ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        const struct stat before = statusOf(file);
        EXPECT_FALSE(writeWithBackup(file, kNewer, {folder / "korvix.hex~", true}));
        EXPECT_EQ(fileContents(file), kNewer);
        EXPECT_EQ(fileContents(folder / "korvix.hex~"), kOlder);
        const struct stat backup = statusOf(folder / "korvix.hex~");
        EXPECT_EQ(backup.st_mode & 07777, c.mode);
        EXPECT_EQ(backup.st_uid, before.st_uid);
        EXPECT_EQ(backup.st_gid, before.st_gid);
        EXPECT_EQ(statusOf(file).st_mode & 07777, c.mode);
        EXPECT_EQ(entriesOf(folder.path()),
                  (std::vector<std::string>{"korvix.hex", "korvix.hex~"}));
    }
}

TEST(Backup, KeepsTheAccessListAndExtendedAttributes) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "korvix.hex";
    writeBytes(file, kOlder, 0644);
    const test::GivenAttributes given = test::giveAttributes(file);
    if (given.accessList.empty()) {
        GTEST_SKIP() << "this file system keeps no access lists";
    }
    const fs::path backup = folder / "korvix.hex.~1~";
    EXPECT_FALSE(writeWithBackup(file, kNewer, {backup, false}));
    EXPECT_EQ(fileContents(backup), kOlder);
    EXPECT_EQ(test::accessListOf(backup), given.accessList);
    if (given.userAttribute) {
        EXPECT_TRUE(test::hasUserAttribute(backup));
    }
}

// A file with another name is rewritten in place, so both names see the new
// content; the backup is a copy of its own, not a third name.
TEST(Backup, AFileWithSeveralNamesKeepsThemAndTheBackupIsACopy) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "korvix.hex";
    writeBytes(file, kOlder, 0640);
    fs::create_hard_link(file, folder / "flashed.hex");
    const ino_t inode = statusOf(file).st_ino;
    EXPECT_FALSE(writeWithBackup(file, kNewer, {folder / "korvix.hex~", true}));
    EXPECT_EQ(fileContents(file), kNewer);
    EXPECT_EQ(fileContents(folder / "flashed.hex"), kNewer);
    EXPECT_EQ(statusOf(file).st_ino, inode);
    EXPECT_EQ(statusOf(file).st_nlink, 2u);
    EXPECT_EQ(fileContents(folder / "korvix.hex~"), kOlder);
    EXPECT_NE(statusOf(folder / "korvix.hex~").st_ino, inode);
    EXPECT_EQ(statusOf(folder / "korvix.hex~").st_nlink, 1u);
    EXPECT_EQ(statusOf(folder / "korvix.hex~").st_mode & 07777, 0640u);
}

// A simple backup replaces the previous one; a numbered name that another
// writer took meanwhile is not replaced, and then nothing is written.
TEST(Backup, ReplacesOnlyWhatItMay) {
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "simple" : "numbered");
        test::TemporaryFolder folder;
        const fs::path file = folder / "korvix.hex";
        const fs::path backup = folder / (replace ? "korvix.hex~" : "korvix.hex.~1~");
        writeBytes(file, kOlder);
        writeBytes(backup, "the backup before");
        const FileError error = writeWithBackup(file, kNewer, {backup, replace});
        if (replace) {
            EXPECT_FALSE(error);
            EXPECT_EQ(fileContents(file), kNewer);
            EXPECT_EQ(fileContents(backup), kOlder);
        } else {
            EXPECT_EQ(error.problem, FileProblem::ChangedSinceRead);
            EXPECT_EQ(error.backup, backup);
            EXPECT_EQ(fileContents(file), kOlder);
            EXPECT_EQ(fileContents(backup), "the backup before");
        }
        EXPECT_EQ(entriesOf(folder.path()).size(), 2u);
    }
}

// A backup that cannot be made names itself and writes nothing: a folder
// that is not there, a folder where the backup is, a backup that could not
// be given the file's owner.
TEST(Backup, ABackupThatFailsWritesNothing) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "korvix.hex";
    writeBytes(file, kOlder);
    const fs::path missing = folder / "missing" / "korvix.hex~";
    const FileError noFolder = writeWithBackup(file, kNewer, {missing, true});
    EXPECT_EQ(noFolder.system, std::errc::no_such_file_or_directory);
    EXPECT_EQ(noFolder.backup, missing);
    fs::create_directory(folder / "korvix.hex~");
    const FileError aFolder = writeWithBackup(file, kNewer, {folder / "korvix.hex~", true});
    EXPECT_TRUE(aFolder);
    EXPECT_EQ(aFolder.backup, folder / "korvix.hex~");
    EXPECT_EQ(fileContents(file), kOlder);
    EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{"korvix.hex", "korvix.hex~"}));

    if (!test::runningAsRoot()) {
        return;
    }
    // The ordinary user may write the administrator's file, but cannot give
    // a backup the administrator's ownership.
    test::TemporaryFolder shared;
    test::giveToOrdinaryUser(shared.path());
    const fs::path sharedFile = shared / "korvix.hex";
    writeBytes(sharedFile, kOlder, 0666);
    const std::string result = test::inChild(
        [&] {
            const FileError error =
                writeWithBackup(sharedFile, kNewer, {shared / "korvix.hex~", true});
            return error.problem == FileProblem::BackupIncomplete &&
                           error.backup == shared / "korvix.hex~"
                       ? std::string("incomplete")
                       : "problem " + std::to_string(static_cast<int>(error.problem));
        },
        true);
    EXPECT_EQ(result, "incomplete");
    EXPECT_EQ(fileContents(sharedFile), kOlder);
    EXPECT_EQ(entriesOf(shared.path()), std::vector<std::string>{"korvix.hex"});
}

}  // namespace
}  // namespace korvix
