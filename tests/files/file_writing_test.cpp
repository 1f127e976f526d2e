// Writing a file as the window and korvix-config write every file: what the
// user had before keeps its links, mode, owner and bytes, and a write that
// fails at any point leaves it as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "output/files.h"
#include "tests/support/processes.h"
#include "tests/support/temporary_folder.h"

namespace korvix {
namespace {

namespace fs = std::filesystem;
using test::entriesOf;
using test::fileContents;

void writeBytes(const fs::path& file, std::string_view bytes, mode_t mode = 0644) {
    std::ofstream(file, std::ios::binary) << bytes;
    ::chmod(file.c_str(), mode);
}

struct stat statusOf(const fs::path& file) {
    struct stat status {};
    ::lstat(file.c_str(), &status);
    return status;
}

const std::string kOlder(3000, 'o');
const std::string kNewer = ":00000001FF\r\n";

TEST(WriteFileSafely, ReplacesAFileKeepingItsModeAndLeavesNoCopy) {
    for (const mode_t mode : {0600, 0640, 0644, 0664, 0755}) {
        SCOPED_TRACE(mode);
        test::TemporaryFolder folder;
        const fs::path file = folder / "korvix.hex";
        writeBytes(file, kOlder, mode);
        EXPECT_FALSE(writeFileSafely(file, kNewer));
        EXPECT_EQ(fileContents(file), kNewer);
        EXPECT_EQ(statusOf(file).st_mode & 07777, mode);
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
    }
}

TEST(WriteFileSafely, ANewFileGetsTheModeTheUserAsksOfNewFiles) {
    test::TemporaryFolder folder;
    const mode_t before = ::umask(027);
    const FileError error = writeFileSafely(folder / "new.hex", kNewer);
    ::umask(before);
    EXPECT_FALSE(error);
    EXPECT_EQ(fileContents(folder / "new.hex"), kNewer);
    EXPECT_EQ(statusOf(folder / "new.hex").st_mode & 07777, 0640u);
}

// The link stays a link and the file it leads to gets the bytes, through a
// chain of links and a relative link in another folder alike.
TEST(WriteFileSafely, FollowsSymbolicLinksAndKeepsThem) {
    test::TemporaryFolder folder;
    fs::create_directory(folder / "firmware");
    const fs::path real = folder / "firmware" / "korvix.hex";
    writeBytes(real, kOlder, 0600);
    fs::create_symlink("firmware/korvix.hex", folder / "link.hex");
    fs::create_symlink("link.hex", folder / "link-to-link.hex");
    for (const char* name : {"link.hex", "link-to-link.hex"}) {
        SCOPED_TRACE(name);
        writeBytes(real, kOlder, 0600);
        EXPECT_FALSE(writeFileSafely(folder / name, kNewer));
        EXPECT_TRUE(S_ISLNK(statusOf(folder / name).st_mode));
        EXPECT_EQ(fileContents(real), kNewer);
        EXPECT_EQ(statusOf(real).st_mode & 07777, 0600u);
        EXPECT_EQ(entriesOf(folder / "firmware"), std::vector<std::string>{"korvix.hex"});
    }

    // A link to nothing is not turned into a file, nor is its target made.
    fs::create_symlink("missing.hex", folder / "dangling.hex");
    const FileError dangling = writeFileSafely(folder / "dangling.hex", kNewer);
    EXPECT_EQ(dangling.problem, FileProblem::DanglingLink);
    EXPECT_EQ(dangling.path, folder / "missing.hex");
    EXPECT_FALSE(fs::exists(folder / "missing.hex"));
}

// Every name of a file with hard links sees the new bytes, longer or shorter.
TEST(WriteFileSafely, RewritesAFileWithSeveralNamesInPlace) {
    for (const std::string& bytes : {kNewer, std::string(10000, 'n')}) {
        SCOPED_TRACE(bytes.size());
        test::TemporaryFolder folder;
        writeBytes(folder / "korvix.hex", kOlder, 0640);
        fs::create_hard_link(folder / "korvix.hex", folder / "backup-name.hex");
        const ino_t inode = statusOf(folder / "korvix.hex").st_ino;
        EXPECT_FALSE(writeFileSafely(folder / "korvix.hex", bytes));
        EXPECT_EQ(fileContents(folder / "korvix.hex"), bytes);
        EXPECT_EQ(fileContents(folder / "backup-name.hex"), bytes);
        EXPECT_EQ(statusOf(folder / "korvix.hex").st_ino, inode);
        EXPECT_EQ(statusOf(folder / "korvix.hex").st_nlink, 2u);
        EXPECT_EQ(entriesOf(folder.path()),
                  (std::vector<std::string>{"backup-name.hex", "korvix.hex"}));
    }
}

// Write-protected files stay as they are, for the administrator too: no
// write bit for anybody is the mark a user puts on a file to keep it.
TEST(WriteFileSafely, RefusesAWriteProtectedFile) {
    for (const mode_t mode : {0444, 0400}) {
        SCOPED_TRACE(mode);
        test::TemporaryFolder folder;
        writeBytes(folder / "korvix.hex", kOlder, mode);
        EXPECT_EQ(writeFileSafely(folder / "korvix.hex", kNewer).problem,
                  FileProblem::ReadOnlyFile);
        EXPECT_EQ(fileContents(folder / "korvix.hex"), kOlder);
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
    }
}

// The administrator patching a user's file leaves it the user's.
TEST(WriteFileSafely, KeepsOwnerAndGroup) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only the administrator can write a file that another user owns";
    }
    test::TemporaryFolder folder;
    writeBytes(folder / "korvix.hex", kOlder, 0640);
    test::giveToOrdinaryUser(folder / "korvix.hex");
    EXPECT_FALSE(writeFileSafely(folder / "korvix.hex", kNewer));
    EXPECT_EQ(statusOf(folder / "korvix.hex").st_uid, test::kOrdinaryUser);
    EXPECT_EQ(statusOf(folder / "korvix.hex").st_gid, test::kOrdinaryGroup);
    EXPECT_EQ(statusOf(folder / "korvix.hex").st_mode & 07777, 0640u);
    EXPECT_EQ(fileContents(folder / "korvix.hex"), kNewer);
}

// A user who may write the file but not its folder is told about the folder,
// and the file stays: without a complete copy beside it, nothing is safe.
TEST(WriteFileSafely, NamesAFolderThatAllowsNoNewFile) {
    test::TemporaryFolder folder;
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "korvix.hex", kOlder, 0666);
    test::giveToOrdinaryUser(folder.path());
    test::giveToOrdinaryUser(locked);
    test::giveToOrdinaryUser(locked / "korvix.hex");
    ::chmod(locked.c_str(), 0555);
    const std::string result = test::inChild(
        [&] {
            const FileError error = writeFileSafely(locked / "korvix.hex", kNewer);
            return std::to_string(static_cast<int>(error.problem)) + " " + error.path.string();
        },
        true);
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(result, std::to_string(static_cast<int>(FileProblem::FolderNotWritable)) + " " +
                          locked.string());
    EXPECT_EQ(fileContents(locked / "korvix.hex"), kOlder);
    EXPECT_EQ(entriesOf(locked), std::vector<std::string>{"korvix.hex"});
}

// A write that fails part-way (here at a file size limit, as on a full disk)
// leaves the firmware whole and no copy behind.
TEST(WriteFileSafely, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "korvix.hex";
    writeBytes(file, kOlder);
    const std::string result = test::inChild(
        [&] {
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const FileError error = writeFileSafely(file, std::string(5000, 'n'));
            return error.system.message();
        },
        false);
    EXPECT_EQ(result, std::make_error_code(std::errc::file_too_large).message());
    EXPECT_EQ(fileContents(file), kOlder);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
}

// Devices and FIFOs are written where they are and stay what they are.
TEST(WriteFileSafely, WritesDevicesAndFifosDirectly) {
    EXPECT_FALSE(writeFileSafely("/dev/null", kNewer));
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
    const FileError full = writeFileSafely("/dev/full", kNewer);
    EXPECT_EQ(full.problem, FileProblem::System);
    EXPECT_EQ(full.system, std::errc::no_space_on_device);

    test::TemporaryFolder folder;
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = fileContents(fifo); });
    EXPECT_FALSE(writeFileSafely(fifo, kNewer));
    reader.join();
    EXPECT_EQ(received, kNewer);
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));

    // Nobody reads: the write gives up after its wait instead of hanging.
    const FileError noReader = writeFileSafely(fifo, kNewer, std::chrono::milliseconds(200));
    EXPECT_EQ(noReader.problem, FileProblem::NoReader);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"fifo"});
}

TEST(WriteFileSafely, NamesThatCanBeNoFile) {
    test::TemporaryFolder folder;
    fs::create_directory(folder / "folder");
    const struct {
        fs::path name;
        FileProblem problem;
    } cases[] = {
        {"", FileProblem::EmptyName},
        {folder / "folder", FileProblem::Folder},
        {(folder / "new").string() + "/", FileProblem::Folder},
        {folder / "missing" / "korvix.hex", FileProblem::System},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileError error = writeFileSafely(c.name, kNewer);
        EXPECT_EQ(error.problem, c.problem);
        EXPECT_EQ(error.badName(), c.problem != FileProblem::System);
    }
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
}

// The copy's name does not grow with the target's: the longest names work.
TEST(WriteFileSafely, TheLongestFileNamesWork) {
    test::TemporaryFolder folder;
    const fs::path file = folder / std::string(255, 'k');
    EXPECT_FALSE(writeFileSafely(file, kOlder));
    EXPECT_FALSE(writeFileSafely(file, kNewer));
    EXPECT_EQ(fileContents(file), kNewer);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{std::string(255, 'k')});
}

}  // namespace
}  // namespace korvix
