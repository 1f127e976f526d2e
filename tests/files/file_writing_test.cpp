// Writing a file as the window and korvix-config write every file: what the
// user had before keeps its links, mode, owner and bytes, and a write that
// fails at any point leaves it as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "device_nodes.h"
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

using test::statusOf;
using test::writeBytes;

using test::kNewer;
using test::kOlder;

TEST(WriteFileSafely, ReplacesAFileKeepingItsModeAndLeavesNoCopy) {
    // The set-group-ID and set-user-ID bits too, which no access list carries.
    for (const mode_t mode : {0600, 0640, 0644, 0664, 0755, 02755, 04755}) {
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

// The administrator patching a user's file leaves it the user's: its owner,
// its group, or both, whichever differ from the administrator's.
TEST(WriteFileSafely, KeepsOwnerAndGroup) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only the administrator can write a file that another user owns";
    }
    const struct {
        uid_t owner;
        gid_t group;
    } cases[] = {
        {test::kOrdinaryUser, test::kOrdinaryGroup},
        {test::kOrdinaryUser, 0},
        {0, test::kOrdinaryGroup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.group));
        test::TemporaryFolder folder;
        const fs::path file = folder / "korvix.hex";
        writeBytes(file, kOlder, 0640);
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        EXPECT_FALSE(writeFileSafely(file, kNewer));
        EXPECT_EQ(statusOf(file).st_uid, c.owner);
        EXPECT_EQ(statusOf(file).st_gid, c.group);
        EXPECT_EQ(statusOf(file).st_mode & 07777, 0640u);
        EXPECT_EQ(fileContents(file), kNewer);
    }
}

// A file that changed after it was read is named as such before anything is
// tried, whatever else would fail later (here the folder that allows no copy);
// a name the user may no longer look up is named by the system's reason, not
// as a change.
TEST(WriteFileSafely, NamesWhyTheFileReadCannotBeReplaced) {
    const struct {
        const char* change;
        mode_t folderMode;
        std::string expected;
    } cases[] = {
        {"more", 0555, std::to_string(static_cast<int>(FileProblem::ChangedSinceRead))},
        {"", 0,
         std::to_string(static_cast<int>(FileProblem::System)) + " " +
             std::make_error_code(std::errc::permission_denied).message()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folderMode);
        test::TemporaryFolder folder;
        const fs::path locked = folder / "locked";
        fs::create_directory(locked);
        writeBytes(locked / "korvix.hex", kOlder, 0644);
        test::giveToOrdinaryUser(locked);
        test::giveToOrdinaryUser(locked / "korvix.hex");
        const std::string result = test::inChild(
            [&] {
                HeldFile held;
                if (held.hold(locked / "korvix.hex") || held.read().bytes != kOlder) {
                    return std::string("not held");
                }
                std::ofstream(locked / "korvix.hex", std::ios::binary | std::ios::app) << c.change;
                ::chmod(locked.c_str(), c.folderMode);
                const FileError error = held.write(kNewer);
                ::chmod(locked.c_str(), 0755);
                return std::to_string(static_cast<int>(error.problem)) +
                       (error.problem == FileProblem::System ? " " + error.system.message() : "");
            },
            true);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(fileContents(locked / "korvix.hex"), kOlder + c.change);
        EXPECT_EQ(entriesOf(locked), std::vector<std::string>{"korvix.hex"});
    }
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
            failWritesAtFileSizeLimit();
            const FileError error = writeFileSafely(file, std::string(5000, 'n'));
            return error.system.message();
        },
        false);
    EXPECT_EQ(result, std::make_error_code(std::errc::file_too_large).message());
    EXPECT_EQ(fileContents(file), kOlder);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
}

// What a FIFO gives one reader, which gives up after a few seconds instead of
// hanging when no writer comes.
std::string readFifoFailingFast(const fs::path& fifo) {
    const int descriptor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char buffer[4096];
    while (descriptor >= 0 && std::chrono::steady_clock::now() < deadline) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 && !bytes.empty()) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ::close(descriptor);
    return bytes;
}

// Devices and FIFOs are written where they are and stay what they are.
TEST(WriteFileSafely, WritesDevicesAndFifosDirectly) {
    const test::DeviceNodes devices;
    EXPECT_FALSE(writeFileSafely(devices.null(), kNewer));
    EXPECT_TRUE(S_ISCHR(statusOf(devices.null()).st_mode));
    const FileError full = writeFileSafely(devices.full(), kNewer);
    EXPECT_EQ(full.problem, FileProblem::System);
    EXPECT_EQ(full.system, std::errc::no_space_on_device);
    EXPECT_TRUE(S_ISCHR(statusOf(devices.full()).st_mode));

    test::TemporaryFolder folder;
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = readFifoFailingFast(fifo); });
    EXPECT_FALSE(writeFileSafely(fifo, kNewer, std::chrono::seconds(5)));
    reader.join();
    EXPECT_EQ(received, kNewer);
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));

    // Nobody reads: the write gives up after its wait instead of hanging.
    const FileError noReader = writeFileSafely(fifo, kNewer, std::chrono::milliseconds(200));
    EXPECT_EQ(noReader.problem, FileProblem::NoReader);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"fifo"});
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

// The system's rule for links in a shared folder with the sticky bit: the
// administrator does not follow another user's link there, so that a user
// cannot make the administrator overwrite a file it may not write itself. The
// writer keeps the rule as the system's setting (fs.protected_symlinks) asks;
// where the machine's setting is off, the child sees it on in a mount
// namespace of its own, and the machine's setting stays as it is.
TEST(WriteFileSafely, FollowsLinksOnlyAsTheSystemDoes) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "the rule protects the administrator; an ordinary user cannot show it";
    }
    test::TemporaryFolder folder;
    writeBytes(folder / "secret", kOlder, 0600);
    fs::create_directory(folder / "shared");
    ::chmod((folder / "shared").c_str(), 01777);
    const fs::path link = folder / "shared" / "Config_EEPROM_Korvix.txt";
    fs::create_symlink(folder / "secret", link);
    ASSERT_EQ(::lchown(link.c_str(), test::kOrdinaryUser, test::kOrdinaryGroup), 0);
    writeBytes(folder / "setting", "1\n");
    const std::string result = test::inChild(
        [&] {
            const char* setting = "/proc/sys/fs/protected_symlinks";
            if (fileContents(setting) != "1\n" &&
                (::unshare(CLONE_NEWNS) != 0 ||
                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 ::mount((folder / "setting").c_str(), setting, nullptr, MS_BIND, nullptr) != 0)) {
                return std::string("no namespace");
            }
            const FileError error = writeFileSafely(link, kNewer);
            return std::to_string(static_cast<int>(error.problem)) + " " + error.system.message();
        },
        false);
    if (result == "no namespace") {
        GTEST_SKIP() << "fs.protected_symlinks is off and no mount namespace shows it on";
    }
    EXPECT_EQ(result, std::to_string(static_cast<int>(FileProblem::System)) + " " +
                          std::make_error_code(std::errc::permission_denied).message());
    EXPECT_EQ(fileContents(folder / "secret"), kOlder);
    EXPECT_TRUE(S_ISLNK(statusOf(link).st_mode));
}

// The access list (here one that denies the ordinary user) and the user's own
// attributes stay with the file that replaces the original.
TEST(WriteFileSafely, KeepsTheAccessListAndExtendedAttributes) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "korvix.hex";
    writeBytes(file, kOlder, 0644);
    test::giveToOrdinaryUser(folder.path());
    const test::GivenAttributes given = test::giveAttributes(file);
    if (given.accessList.empty()) {
        GTEST_SKIP() << "this file system keeps no access lists";
    }
    EXPECT_FALSE(writeFileSafely(file, kNewer));
    EXPECT_EQ(fileContents(file), kNewer);
    EXPECT_EQ(test::accessListOf(file), given.accessList);
    EXPECT_EQ(statusOf(file).st_mode & 07777, 0644u);
    if (given.userAttribute) {
        EXPECT_TRUE(test::hasUserAttribute(file));
    }
    if (test::runningAsRoot()) {
        const std::string read = test::inChild(
            [&] { return ::open(file.c_str(), O_RDONLY) < 0 ? "refused" : "read"; }, true);
        EXPECT_EQ(read, "refused");
    }
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
}

// A folder that allows new files but no removal (append-only): the write
// fails, and the copy it could not remove is named.
// A folder that lets no file be removed or renamed would keep every copy
// made in it: nothing is made there, for an existing name or a new one.
TEST(WriteFileSafely, LeavesNothingInAnAppendOnlyFolder) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "only the administrator can make a folder append-only";
    }
    for (const char* name : {"fw.hex", "new.hex"}) {
        SCOPED_TRACE(name);
        test::TemporaryFolder folder;
        const fs::path appendOnly = folder / "append-only";
        fs::create_directory(appendOnly);
        writeBytes(appendOnly / "fw.hex", kOlder);
        if (std::system(("chattr +a '" + appendOnly.string() + "' 2>/dev/null").c_str()) != 0) {
            GTEST_SKIP() << "this file system has no append-only folders";
        }
        const FileError error = writeFileSafely(appendOnly / name, kNewer);
        const std::vector<std::string> entries = entriesOf(appendOnly);
        std::system(("chattr -a '" + appendOnly.string() + "'").c_str());
        EXPECT_EQ(error.problem, FileProblem::AppendOnlyFolder);
        EXPECT_EQ(error.path, appendOnly);
        EXPECT_TRUE(error.leftBehind.empty());
        EXPECT_EQ(fileContents(appendOnly / "fw.hex"), kOlder);
        EXPECT_EQ(entries, std::vector<std::string>{"fw.hex"});
    }
}

}  // namespace
}  // namespace korvix
