// The file module on Linux: descriptors, flock for one writer at a time, the
// copy made by mkostemps, its access list and extended attributes given by
// libacl and libattr, and the replacement by an exchange of names, checked
// afterwards, so that a file another program put there in the last instant
// stays.
#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "platform.h"
#include "shared.h"

namespace korvix::platform {
namespace {

// The error the last failed call of the C library left.
std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

FileError lastFault() {
    return systemError(lastError());
}

int descriptorOf(FileHandle file) {
    return static_cast<int>(file);
}

FileHandle fileOf(int descriptor) {
    return static_cast<FileHandle>(descriptor);
}

// Opens a folder to look at it or flush it; "" is the current one.
int openFolder(const fs::path& folder) {
    return ::open(folderOrCurrent(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Writes every byte, going on after interrupted and partial writes.
std::error_code writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written =
            ::write(descriptor, bytes.data(), std::min<std::size_t>(bytes.size(), 1u << 30u));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// The copies that exist now, removed by the handler of SIGINT, SIGTERM and
// SIGHUP before the program ends as the signal asks.
constexpr std::size_t kCopySlots = 4;
struct CopySlot {
    volatile std::sig_atomic_t used = 0;
    char path[4096] = {};
};
CopySlot g_copies[kCopySlots];

extern "C" void removeCopiesAndEnd(int signalNumber) {
    for (CopySlot& slot : g_copies) {
        if (slot.used != 0) {
            ::unlink(slot.path);
        }
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Holds SIGINT, SIGTERM and SIGHUP back while it exists.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signalNumber : kCleanedSignals) {
            sigaddset(&held, signalNumber);
        }
        ::sigprocmask(SIG_BLOCK, &held, &m_before);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &m_before, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_before;
};

FileIdentity identityOfStatus(const struct stat& status) {
    return {static_cast<std::uintmax_t>(status.st_dev), static_cast<std::uintmax_t>(status.st_ino),
            static_cast<std::uintmax_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

Kind kindOfMode(mode_t mode) {
    return S_ISREG(mode)    ? Kind::Regular
           : S_ISDIR(mode)  ? Kind::Folder
           : S_ISFIFO(mode) ? Kind::Fifo
                            : Kind::Other;
}

bool standsForOpenFile(const fs::path& path) {
    const std::string& text = path.native();
    return text.starts_with("/proc/self/fd/") || text.starts_with("/dev/fd/") ||
           text.starts_with("/proc/thread-self/fd/");
}

// Write-protected: no write permission for this user, or none for anybody
// (which even the administrator's tools take as "keep this file").
bool writeProtected(const fs::path& path, mode_t mode) {
    return (mode & 0222) == 0 ||
           (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

// Where the system itself resolved the links of an open file; empty when
// that cannot be learnt or no longer leads to it.
fs::path resolvedPath(int descriptor, const fs::path& fallback) {
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) {
        return {};
    }
    std::string link(4096, '\0');
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(self.c_str(), link.data(), link.size());
    link.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    for (const fs::path& candidate : {fs::path(link), fallback}) {
        struct stat named {};
        if (!candidate.empty() && ::lstat(candidate.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            return candidate;
        }
    }
    return {};
}

std::error_code flushToDisk(int descriptor) {
    return ::fsync(descriptor) == 0 ? std::error_code() : lastError();
}

void flushFolder(const fs::path& folder) {
    const int descriptor = openFolder(folder);
    if (descriptor >= 0) {
        // Some file systems cannot flush a folder; the rename itself is done.
        (void)::fsync(descriptor);
        ::close(descriptor);
    }
}

// Puts the copy under a name that nothing holds, never over a file that
// another program made meanwhile.
std::error_code renameToNewName(const fs::path& copy, const fs::path& target) {
    if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return lastError();
    }
    // A file system that cannot refuse to replace: a new link refuses.
    if (::link(copy.c_str(), target.c_str()) == 0) {
        return ::unlink(copy.c_str()) == 0 ? std::error_code() : lastError();
    }
    if (errno == EEXIST) {
        return lastError();
    }
    return ::rename(copy.c_str(), target.c_str()) == 0 ? std::error_code() : lastError();
}

// The system's rule for links in a shared folder (sticky and writable by all):
// where fs.protected_symlinks asks for it, a link there is followed only by
// its owner, or when the folder's owner owns it too. The system applies the
// rule when the name is opened; the writer applies it as well, so that the
// reason is the same at every step (and the rule can be seen where the
// setting is read from a file of a test's own).
bool linkForbidden(const fs::path& link, const struct stat& linkStatus) {
    int setting = 0;
    if (FILE* file = std::fopen("/proc/sys/fs/protected_symlinks", "re")) {
        if (std::fscanf(file, "%d", &setting) != 1) {
            setting = 0;
        }
        std::fclose(file);
    }
    struct stat folder {};
    return setting != 0 && linkStatus.st_uid != ::geteuid() &&
           ::stat(folderOrCurrent(folderOf(link)).c_str(), &folder) == 0 &&
           (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) &&
           folder.st_uid != linkStatus.st_uid;
}

// Whether the open file is still as it was held, and the name still leads to it.
bool stillTheSame(int descriptor, const fs::path& name, const FileIdentity& held) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && identityOfStatus(open) == held &&
           ::stat(name.c_str(), &named) == 0 && identityOfStatus(named) == held;
}

}  // namespace

// --- Names

bool endsWithSeparator(const fs::path& name) {
    return !name.native().empty() && name.native().back() == '/';
}

// --- Reading

FileError openForReading(const fs::path& name, FileHandle& file) {
    // Not blocking: a FIFO without a writer must not hold the program at the open.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    file = fileOf(descriptor);
    return descriptor < 0 ? lastFault() : FileError();
}

FileHandle standardInput() {
    return fileOf(STDIN_FILENO);
}

FileError kindOf(FileHandle file, Kind& kind, std::uintmax_t& size) {
    struct stat status {};
    if (::fstat(descriptorOf(file), &status) != 0) {
        return lastFault();
    }
    kind = kindOfMode(status.st_mode);
    size = static_cast<std::uintmax_t>(status.st_size);
    return {};
}

bool waitForBytes(FileHandle file, std::chrono::milliseconds wait) {
    pollfd entry{descriptorOf(file), POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
        if (ready >= 0 || errno != EINTR) {
            return ready != 0;
        }
    }
}

FileError readSome(FileHandle file, char* buffer, std::size_t size, std::size_t& count) {
    for (;;) {
        const ssize_t read = ::read(descriptorOf(file), buffer, size);
        if (read >= 0) {
            count = static_cast<std::size_t>(read);
            return {};
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return lastFault();
        }
        // Standard input that does not block: its bytes are waited for.
        pollfd entry{descriptorOf(file), POLLIN, 0};
        if (::poll(&entry, 1, -1) < 0 && errno != EINTR) {
            return lastFault();
        }
    }
}

FileError seekToStart(FileHandle file) {
    return ::lseek(descriptorOf(file), 0, SEEK_SET) == 0 ? FileError() : lastFault();
}

void closeAfterReading(FileHandle file) {
    // Everything was read; a failing close loses nothing.
    (void)::close(descriptorOf(file));
}

// --- Holding a target

FileError follow(const fs::path& target, Destination& destination) {
    fs::path current = target;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (standsForOpenFile(current)) {
            if (::stat(current.c_str(), &status) != 0) {
                return lastFault();
            }
            destination = {.path = current,
                           .exists = true,
                           .kind = kindOfMode(status.st_mode),
                           .openFile = true};
            return {};
        }
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return lastFault();
            }
            if (hop == 0) {
                destination = {.path = current};
                return {};
            }
            FileError fault = problem(FileProblem::DanglingLink);
            fault.path = current;
            return fault;
        }
        if (!S_ISLNK(status.st_mode)) {
            destination = {.path = current, .exists = true, .kind = kindOfMode(status.st_mode)};
            return {};
        }
        if (linkForbidden(current, status)) {
            return systemError(std::make_error_code(std::errc::permission_denied));
        }
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            return lastFault();
        }
        link.resize(static_cast<std::size_t>(length));
        const fs::path next(link);
        current = next.is_absolute() ? next : folderOf(current) / next;
    }
    return systemError(std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// A file is replaced here in one step: the lock of the file is enough, and
// the name needs none.
struct TargetLook::State {};

TargetLook::TargetLook(std::chrono::milliseconds wait)
    : m_wait(wait), m_left(wait), m_state(std::make_unique<State>()) {}

TargetLook::~TargetLook() = default;

FileError TargetLook::follow(const fs::path& target, Destination& destination) {
    return platform::follow(target, destination);
}

FileError openToHold(const fs::path& target, const Destination& destination, Opened& opened) {
    // Opened through the name, so that the system applies its own rules to
    // each link on the way (a link of another user in a shared folder is not
    // followed), and refuses with its own reason.
    int descriptor = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0 && errno == EACCES) {
        descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (descriptor < 0) {
        const FileError fault = lastFault();
        struct stat status {};
        return fault.system == std::errc::permission_denied &&
                       ::stat(destination.path.c_str(), &status) == 0 &&
                       writeProtected(destination.path, status.st_mode)
                   ? problem(FileProblem::ReadOnlyFile)
                   : fault;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        const FileError fault = lastFault();
        ::close(descriptor);
        return fault;
    }
    // It became something else since the name was looked at, or the links
    // no longer lead to it.
    const fs::path path =
        S_ISREG(status.st_mode) ? resolvedPath(descriptor, destination.path) : fs::path();
    if (path.empty()) {
        ::close(descriptor);
        opened.again = true;
        return {};
    }
    if (writeProtected(path, status.st_mode)) {
        ::close(descriptor);
        return problem(FileProblem::ReadOnlyFile);
    }
    opened.file = fileOf(descriptor);
    opened.path = path;
    return {};
}

FileError lockFor(FileHandle file, std::chrono::milliseconds wait) {
    const std::optional<FileError> locked =
        retryFor(wait, std::chrono::milliseconds(10), [&]() -> std::optional<FileError> {
            if (::flock(descriptorOf(file), LOCK_EX | LOCK_NB) == 0 || errno == EOPNOTSUPP ||
                errno == ENOSYS) {
                // Held, or a file system without locks.
                return FileError();
            }
            if (errno == EWOULDBLOCK || errno == EINTR) {
                return std::nullopt;
            }
            return lastFault();
        });
    return locked ? *locked : busy(wait);
}

void release(FileHandle file) {
    // Closing ends the lock; the file was only read through it.
    (void)::close(descriptorOf(file));
}

FileError identityOf(FileHandle file, FileIdentity& identity) {
    struct stat status {};
    if (::fstat(descriptorOf(file), &status) != 0) {
        return lastFault();
    }
    identity = identityOfStatus(status);
    return {};
}

FileError identityByName(const fs::path& name, FileIdentity& identity) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        return lastFault();
    }
    identity = identityOfStatus(status);
    return {};
}

// --- Writing

std::optional<FileError> openDirectly(const Destination& destination, FileHandle& file) {
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                      (destination.kind == Kind::Regular ? O_TRUNC : 0);
    const int descriptor = ::open(destination.path.c_str(), flags);
    if (descriptor < 0) {
        // A FIFO without a reader refuses a writer that does not wait.
        if (errno == EINTR || (destination.kind == Kind::Fifo && errno == ENXIO)) {
            return std::nullopt;
        }
        return lastFault();
    }
    // Written in full once open: a FIFO's reader is waited for from now on.
    const int status = ::fcntl(descriptor, F_GETFL);
    if (status < 0 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const std::error_code error = lastError();
        ::close(descriptor);
        return systemError(error);
    }
    file = fileOf(descriptor);
    return FileError();
}

FileError writeAndClose(FileHandle file, std::string_view bytes) {
    const int descriptor = descriptorOf(file);
    std::error_code error = writeAll(descriptor, bytes);
    if (::close(descriptor) != 0 && !error) {
        error = lastError();
    }
    return error ? systemError(error) : FileError();
}

namespace {

// A folder whose files can be made but never removed or renamed (chattr +a):
// a copy made there could never be removed again.
bool appendOnly(const fs::path& folder) {
    const int descriptor = openFolder(folder);
    if (descriptor < 0) {
        // Not to be looked at: making the copy will say why.
        return false;
    }
    int flags = 0;
    const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    return known && (flags & FS_APPEND_FL) != 0;
}

}  // namespace

struct ReplacedFile::State {
    HeldRegularFile file;
    int held = -1;
    struct stat status {};
};

ReplacedFile::ReplacedFile() : m_state(std::make_unique<State>()) {}
ReplacedFile::~ReplacedFile() = default;

FileError ReplacedFile::open(const HeldRegularFile& held) {
    m_state->file = held;
    m_state->held = descriptorOf(held.file);
    return ::fstat(m_state->held, &m_state->status) == 0 ? FileError() : lastFault();
}

bool ReplacedFile::severalNames() const {
    return m_state->status.st_nlink > 1;
}

bool ReplacedFile::stillAsRead() const {
    return stillTheSame(m_state->held, m_state->file.name, m_state->file.read);
}

FileError ReplacedFile::rewrite(std::string_view bytes) {
    // An interrupt now would leave the file half written.
    SignalsHeld held;
    const int descriptor = ::open(m_state->file.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return lastFault();
    }
    const auto oldSize = m_state->status.st_size;
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        // Room for the longer content first, while the old bytes still stand.
        const int reserved = ::posix_fallocate(descriptor, 0, newSize);
        if (reserved == ENOSPC || reserved == EFBIG || reserved == EDQUOT) {
            // Back to the old size; the old bytes were never touched, so a
            // failure here leaves at most unused room at the end.
            [[maybe_unused]] const int shrunk = ::ftruncate(descriptor, oldSize);
            ::close(descriptor);
            return systemError({reserved, std::generic_category()});
        }
    }
    std::error_code error = writeAll(descriptor, bytes);
    if (!error && ::ftruncate(descriptor, newSize) != 0) {
        error = lastError();
    }
    if (!error) {
        error = flushToDisk(descriptor);
    }
    if (::close(descriptor) != 0 && !error) {
        error = lastError();
    }
    if (error) {
        FileError fault = problem(FileProblem::PartlyWritten);
        fault.system = error;
        return fault;
    }
    return {};
}

struct TemporaryCopy::State {
    fs::path path;
    int descriptor = -1;
    CopySlot* slot = nullptr;

    void remember() {
        const std::string& text = path.native();
        for (CopySlot& candidate : g_copies) {
            if (candidate.used == 0 && text.size() < sizeof candidate.path) {
                std::copy(text.begin(), text.end(), candidate.path);
                candidate.path[text.size()] = '\0';
                candidate.used = 1;
                slot = &candidate;
                return;
            }
        }
    }
    std::error_code close() {
        const int open = descriptor;
        descriptor = -1;
        return open < 0 || ::close(open) == 0 ? std::error_code() : lastError();
    }
};

TemporaryCopy::TemporaryCopy(ReplacedFile* replaced)
    : m_replaced(replaced), m_state(std::make_unique<State>()) {}

void TemporaryCopy::forget() {
    if (m_state->slot != nullptr) {
        m_state->slot->used = 0;
        m_state->slot = nullptr;
    }
}

TemporaryCopy::~TemporaryCopy() {
    (void)remove();
}

bool TemporaryCopy::finish(bool erase) {
    SignalsHeld held;
    (void)m_state->close();
    // Only a copy this program made is ever removed.
    const bool removed = !erase || ::unlink(m_state->path.c_str()) == 0;
    forget();
    return removed;
}

const fs::path& TemporaryCopy::path() const {
    return m_state->path;
}

FileError TemporaryCopy::write(const fs::path& folder, std::string_view bytes) {
    if (appendOnly(folder)) {
        return folderFault(FileProblem::AppendOnlyFolder, folder);
    }
    {
        SignalsHeld held;
        // A fixed-length name, so that a target name of any allowed length
        // still has its copy; hidden, so that a file manager does not show it.
        std::string name = (folder / ".korvix-XXXXXX.tmp").native();
        // Readable and writable by the user alone, and never an existing name.
        const int descriptor = ::mkostemps(name.data(), 4, O_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EACCES || errno == EPERM) {
                return folderFault(FileProblem::FolderNotWritable, folder);
            }
            return lastFault();
        }
        m_state->path = name;
        m_state->descriptor = descriptor;
        m_created = true;
        m_state->remember();
    }
    if (const std::error_code error = writeAll(m_state->descriptor, bytes)) {
        return systemError(error);
    }
    if (const std::error_code error = flushToDisk(m_state->descriptor)) {
        return systemError(error);
    }
    return {};
}

FileError TemporaryCopy::takeOver(bool& complete) {
    const ReplacedFile& replaced = *m_replaced;
    const struct stat& target = replaced.m_state->status;
    struct stat made {};
    if (::fstat(m_state->descriptor, &made) != 0) {
        return lastFault();
    }
    // An owner this user cannot give a new file is kept by rewriting the original.
    if ((made.st_uid != target.st_uid || made.st_gid != target.st_gid) &&
        ::fchown(m_state->descriptor, target.st_uid, target.st_gid) != 0) {
        complete = false;
        return {};
    }
    if (::fchmod(m_state->descriptor, target.st_mode & 07777) != 0) {
        return lastFault();
    }
    // The extended attributes, then the access list (which also sets the
    // group bits of the mode), as the original has them; one the copy
    // cannot carry is kept by rewriting the original.
    const int original = replaced.m_state->held;
    const char* originalName = replaced.m_state->file.path.c_str();
    const char* copyName = m_state->path.c_str();
    complete = ::attr_copy_fd(originalName, original, copyName, m_state->descriptor, nullptr,
                              nullptr) == 0 &&
               ::perm_copy_fd(originalName, original, copyName, m_state->descriptor, nullptr) == 0;
    return {};
}

FileError TemporaryCopy::replace() {
    const fs::path& destination = m_replaced->m_state->file.path;
    const FileIdentity& read = m_replaced->m_state->file.read;
    if (const std::error_code error = m_state->close()) {
        return systemError(error);
    }
    {
        SignalsHeld signalsHeld;
        const char* copy = m_state->path.c_str();
        if (::renameat2(AT_FDCWD, copy, AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) == 0) {
            // What came back under the copy's name is what stood there at the
            // moment of the exchange: if another program put its file there
            // after the check, its file gets its name back.
            FileIdentity exchanged;
            if (identityByName(m_state->path, exchanged) || exchanged != read) {
                if (::renameat2(AT_FDCWD, copy, AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) !=
                    0) {
                    // The other program's file stands under the copy's name now.
                    keep();
                    FileError fault = problem(FileProblem::ChangedSinceRead);
                    fault.leftBehind = m_state->path;
                    return fault;
                }
                return problem(FileProblem::ChangedSinceRead);
            }
            // The old content goes; a folder that keeps it leaves it beside
            // the file, which was replaced all the same.
            (void)::unlink(copy);
        } else if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            return lastFault();
        } else if (::rename(copy, destination.c_str()) != 0) {
            // A file system that cannot exchange: the check just made stands.
            return lastFault();
        }
        keep();
    }
    flushFolder(folderOf(destination));
    return {};
}

FileError TemporaryCopy::moveToNewName(const fs::path& destination) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(m_state->descriptor, 0666 & ~mask) != 0) {
        return lastFault();
    }
    if (const std::error_code error = m_state->close()) {
        return systemError(error);
    }
    {
        SignalsHeld signalsHeld;
        if (const std::error_code error = renameToNewName(m_state->path, destination)) {
            return error == std::errc::file_exists ? problem(FileProblem::ChangedSinceRead)
                                                   : systemError(error);
        }
        keep();
    }
    flushFolder(folderOf(destination));
    return {};
}

FileError TemporaryCopy::moveToBackup(const fs::path& destination, bool replaceExisting) {
    if (const std::error_code error = m_state->close()) {
        return systemError(error);
    }
    {
        SignalsHeld signalsHeld;
        if (replaceExisting) {
            if (::rename(m_state->path.c_str(), destination.c_str()) != 0) {
                return lastFault();
            }
        } else if (const std::error_code error = renameToNewName(m_state->path, destination)) {
            return error == std::errc::file_exists ? problem(FileProblem::ChangedSinceRead)
                                                   : systemError(error);
        }
        keep();
    }
    flushFolder(folderOf(destination));
    return {};
}

void TemporaryCopy::keepForUser() {
    keep();
    (void)finish(false);
}

}  // namespace korvix::platform

namespace korvix {

void removeCopiesWhenInterrupted() {
    static const bool installed = [] {
        for (const int signalNumber : platform::kCleanedSignals) {
            struct sigaction current {};
            // A signal the caller ignores (nohup) stays ignored.
            if (::sigaction(signalNumber, nullptr, &current) == 0 &&
                current.sa_handler == SIG_DFL) {
                struct sigaction cleanup {};
                cleanup.sa_handler = platform::removeCopiesAndEnd;
                sigemptyset(&cleanup.sa_mask);
                ::sigaction(signalNumber, &cleanup, nullptr);
            }
        }
        return true;
    }();
    (void)installed;
}

bool isWriteProtectedFile(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           platform::writeProtected(file, status.st_mode);
}

void failWritesAtFileSizeLimit() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        ::signal(SIGXFSZ, SIG_IGN);
    }
}

}  // namespace korvix
