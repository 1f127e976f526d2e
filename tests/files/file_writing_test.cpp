// Writing a file as the window and korvix-config write every file: what the
// user had before keeps its links, mode, owner and bytes, and a write that
// fails at any point leaves it as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "device_nodes.h"
#include "file_test_bytes.h"
#include "files/files.h"
#include "processes.h"
#include "temporary_folder.h"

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

using test::kNewer;
using test::kOlder;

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

TEST(WriteFileSafely, NamesThatCanBeNoFile) {
    test::TemporaryFolder folder;
    fs::create_directory(folder / "folder");
    const struct {
        fs::path name;
        FileProblem problem;
    } cases[] = {
        {"", FileProblem::EmptyName},
        {folder / "folder", FileProblem::Folder},
        {(folder / "new").string() + "/", FileProblem::FolderName},
        {(folder / "folder").string() + "/", FileProblem::FolderName},
        {folder / "missing" / "korvix.hex", FileProblem::System},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileError error = writeFileSafely(c.name, kNewer);
        EXPECT_EQ(error.problem, c.problem);
        EXPECT_EQ(error.badName(), c.problem != FileProblem::System);
    }
    // A regular file named with a separator after it is not written either.
    writeBytes(folder / "korvix.hex", kOlder);
    EXPECT_EQ(writeFileSafely((folder / "korvix.hex").string() + "/", kNewer).problem,
              FileProblem::FolderName);
    EXPECT_EQ(fileContents(folder / "korvix.hex"), kOlder);
    fs::remove(folder / "korvix.hex");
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

// The system's rule for links in a shared folder with the sticky bit: the
// administrator does not follow another user's link there, so that a user
// cannot make the administrator overwrite a file it may not write itself.
TEST(WriteFileSafely, FollowsLinksOnlyAsTheSystemDoes) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "the rule protects the administrator; an ordinary user cannot show it";
    }
    if (fileContents("/proc/sys/fs/protected_symlinks") != "1\n") {
        GTEST_SKIP() << "fs.protected_symlinks is not 1 on this machine, so the system "
                        "itself follows the link";
    }
    test::TemporaryFolder folder;
    writeBytes(folder / "secret", kOlder, 0600);
    fs::create_directory(folder / "shared");
    ::chmod((folder / "shared").c_str(), 01777);
    const fs::path link = folder / "shared" / "Config_EEPROM_Korvix.txt";
    fs::create_symlink(folder / "secret", link);
    ASSERT_EQ(::lchown(link.c_str(), test::kOrdinaryUser, test::kOrdinaryGroup), 0);
    const FileError error = writeFileSafely(link, kNewer);
    EXPECT_EQ(error.problem, FileProblem::System);
    EXPECT_EQ(error.system, std::errc::permission_denied);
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
    // user::rw- user:nobody:--- group::r-- mask::r-- other::r--
    const auto entry = [](uint16_t tag, uint16_t permissions, uint32_t id) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &tag, 2);
        std::memcpy(bytes.data() + 2, &permissions, 2);
        std::memcpy(bytes.data() + 4, &id, 4);
        return bytes;
    };
    const std::string list = std::string("\x02\0\0\0", 4) + entry(0x01, 6, ~0u) +
                             entry(0x02, 0, test::kOrdinaryUser) + entry(0x04, 4, ~0u) +
                             entry(0x10, 4, ~0u) + entry(0x20, 4, ~0u);
    if (::setxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
        GTEST_SKIP() << "this file system keeps no access lists";
    }
    const bool userAttributes = ::setxattr(file.c_str(), "user.korvix.build", "42", 2, 0) == 0;
    EXPECT_FALSE(writeFileSafely(file, kNewer));
    EXPECT_EQ(fileContents(file), kNewer);
    char value[256];
    const ssize_t length = ::getxattr(file.c_str(), "system.posix_acl_access", value, sizeof value);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(value, static_cast<std::size_t>(length)), list);
    EXPECT_EQ(statusOf(file).st_mode & 07777, 0644u);
    if (userAttributes) {
        EXPECT_EQ(::getxattr(file.c_str(), "user.korvix.build", value, sizeof value), 2);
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
