// Writing a file so that no failure, interrupt or odd target ever costs the
// user what was there: a complete copy is written and flushed beside the
// target first, and only then put in its place.
#include <fcntl.h>
#include <sys/stat.h>

#include <random>
#include <thread>

#include "output/file_internals.h"
#include "output/files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#include <csignal>
#endif

namespace korvix {
namespace {

namespace fs = std::filesystem;

using file_internals::endsWithSeparator;
using file_internals::flushToDisk;
using file_internals::lastError;
using file_internals::problem;
using file_internals::systemError;
using file_internals::writeAll;

// A fixed-length name, so that a target name of any allowed length still has
// its copy; hidden, so that a file manager does not show it while it exists.
fs::path temporaryName(const fs::path& folder) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::string name = ".korvix-";
    for (int i = 0; i < 8; ++i) {
        name += kLetters[entropy() % (sizeof kLetters - 1)];
    }
    name += ".tmp";
    return folder.empty() ? fs::path(name) : folder / name;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path();
}

#ifndef _WIN32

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

void installCleanup() {
    static const bool installed = [] {
        for (const int signalNumber : kCleanedSignals) {
            struct sigaction current {};
            // A signal the caller ignores (nohup) stays ignored.
            if (::sigaction(signalNumber, nullptr, &current) == 0 &&
                current.sa_handler == SIG_DFL) {
                struct sigaction cleanup {};
                cleanup.sa_handler = removeCopiesAndEnd;
                sigemptyset(&cleanup.sa_mask);
                ::sigaction(signalNumber, &cleanup, nullptr);
            }
        }
        // A file size limit then fails the write instead of ending the program.
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            ::signal(SIGXFSZ, SIG_IGN);
        }
        return true;
    }();
    (void)installed;
}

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

// The complete copy beside the target: made readable by the user alone, and
// removed when it goes out of scope unless it was put in place or kept.
class TemporaryCopy {
public:
    TemporaryCopy() = default;
    ~TemporaryCopy() {
        SignalsHeld held;
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        if (m_slot != nullptr) {
            if (!m_kept) {
                ::unlink(m_path.c_str());
            }
            m_slot->used = 0;
        }
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    FileError create(const fs::path& folder) {
        SignalsHeld held;
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_path = temporaryName(folder);
            m_descriptor =
                ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                       S_IRUSR | S_IWUSR);
            if (m_descriptor >= 0) {
                remember();
                return {};
            }
            if (errno == EEXIST) {
                continue;
            }
            if (errno == EACCES || errno == EPERM) {
                FileError fault = problem(FileProblem::FolderNotWritable);
                fault.path = folder.empty() ? fs::path(".") : folder;
                return fault;
            }
            return systemError(lastError());
        }
        return systemError(std::make_error_code(std::errc::file_exists));
    }

    int descriptor() const { return m_descriptor; }
    const fs::path& path() const { return m_path; }
    // The copy now stands under the target's name, or stays for the user.
    void keep() { m_kept = true; }

    std::error_code close() {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0 ? std::error_code() : lastError();
    }

private:
    void remember() {
        const std::string& text = m_path.native();
        for (CopySlot& slot : g_copies) {
            if (slot.used == 0 && text.size() < sizeof slot.path) {
                std::copy(text.begin(), text.end(), slot.path);
                slot.path[text.size()] = '\0';
                slot.used = 1;
                m_slot = &slot;
                return;
            }
        }
    }

    fs::path m_path;
    int m_descriptor = -1;
    CopySlot* m_slot = nullptr;
    bool m_kept = false;
};

// Where a name leads: the file at the end of its symbolic links.
struct Destination {
    fs::path path;
    bool exists = false;
    struct stat status {};
    // One of the program's own open files (/dev/stdout, /dev/fd/1, /proc/self/fd/1).
    bool openFile = false;
};

bool standsForOpenFile(const fs::path& path) {
    const std::string& text = path.native();
    return text.starts_with("/proc/self/fd/") || text.starts_with("/dev/fd/") ||
           text.starts_with("/proc/thread-self/fd/");
}

FileError follow(const fs::path& target, Destination& destination) {
    fs::path current = target;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (standsForOpenFile(current)) {
            if (::stat(current.c_str(), &status) != 0) {
                return systemError(lastError());
            }
            destination = {current, true, status, true};
            return {};
        }
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return systemError(lastError());
            }
            if (hop == 0) {
                destination = {current, false, {}, false};
                return {};
            }
            FileError fault = problem(FileProblem::DanglingLink);
            fault.path = current;
            return fault;
        }
        if (!S_ISLNK(status.st_mode)) {
            destination = {current, true, status, false};
            return {};
        }
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            return systemError(lastError());
        }
        link.resize(static_cast<std::size_t>(length));
        const fs::path next(link);
        current = next.is_absolute() ? next : folderOf(current) / next;
    }
    return systemError(std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// A device, a FIFO or one of the program's open files: written where it is.
FileError writeDirectly(const Destination& destination, std::string_view bytes,
                        std::chrono::milliseconds fifoWait) {
    const bool fifo = S_ISFIFO(destination.status.st_mode);
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                      (S_ISREG(destination.status.st_mode) ? O_TRUNC : 0);
    const auto deadline = std::chrono::steady_clock::now() + fifoWait;
    int descriptor = -1;
    while ((descriptor = ::open(destination.path.c_str(), flags)) < 0) {
        if (errno == EINTR) {
            continue;
        }
        // A FIFO without a reader refuses a writer that does not wait.
        if (!fifo || errno != ENXIO) {
            return systemError(lastError());
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            FileError fault = problem(FileProblem::NoReader);
            fault.waited = fifoWait;
            return fault;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::error_code error = writeAll(descriptor, bytes);
    if (::close(descriptor) != 0 && !error) {
        error = lastError();
    }
    return error ? systemError(error) : FileError();
}

// A file with several names, or one whose owner this user cannot give a new
// file: its own bytes are replaced, after the complete copy was flushed.
FileError rewriteInPlace(const Destination& destination, std::string_view bytes,
                         TemporaryCopy& copy) {
    // An interrupt now would leave the target half written.
    SignalsHeld held;
    const int descriptor = ::open(destination.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return systemError(lastError());
    }
    const auto oldSize = static_cast<off_t>(destination.status.st_size);
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        // Room for the longer content first, while the old bytes still stand.
        const int reserved = ::posix_fallocate(descriptor, 0, newSize);
        if (reserved == ENOSPC || reserved == EFBIG || reserved == EDQUOT) {
            (void)::ftruncate(descriptor, oldSize);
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
        copy.keep();
        FileError fault = problem(FileProblem::PartlyWritten);
        fault.system = error;
        fault.path = copy.path();
        return fault;
    }
    return {};
}

void flushFolder(const fs::path& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        // Some file systems cannot flush a folder; the rename itself is done.
        (void)::fsync(descriptor);
        ::close(descriptor);
    }
}

FileError replaceRegularFile(const Destination& destination, std::string_view bytes) {
    const fs::path folder = folderOf(destination.path);
    TemporaryCopy copy;
    if (FileError fault = copy.create(folder)) {
        return fault;
    }
    if (const std::error_code error = writeAll(copy.descriptor(), bytes)) {
        return systemError(error);
    }
    if (const std::error_code error = flushToDisk(copy.descriptor())) {
        return systemError(error);
    }
    const struct stat& target = destination.status;
    bool inPlace = destination.exists && target.st_nlink > 1;
    if (destination.exists && !inPlace) {
        struct stat made {};
        ::fstat(copy.descriptor(), &made);
        if ((made.st_uid != target.st_uid || made.st_gid != target.st_gid) &&
            ::fchown(copy.descriptor(), target.st_uid, target.st_gid) != 0) {
            inPlace = true;
        }
    }
    if (inPlace) {
        return rewriteInPlace(destination, bytes, copy);
    }
    mode_t mode = target.st_mode & 07777;
    if (!destination.exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(copy.descriptor(), mode) != 0) {
        return systemError(lastError());
    }
    if (const std::error_code error = copy.close()) {
        return systemError(error);
    }
    {
        SignalsHeld held;
        if (::rename(copy.path().c_str(), destination.path.c_str()) != 0) {
            return systemError(lastError());
        }
        copy.keep();
    }
    flushFolder(folder);
    return {};
}

FileError writeFile(const fs::path& target, std::string_view bytes,
                    std::chrono::milliseconds fifoWait) {
    installCleanup();
    Destination destination;
    if (FileError fault = follow(target, destination)) {
        return fault;
    }
    if (!destination.exists) {
        return replaceRegularFile(destination, bytes);
    }
    const mode_t mode = destination.status.st_mode;
    if (S_ISDIR(mode)) {
        return problem(FileProblem::Folder);
    }
    if (!S_ISREG(mode) || destination.openFile) {
        return writeDirectly(destination, bytes, fifoWait);
    }
    // Write-protected: no write permission for this user, or none for anybody
    // (which even the administrator's tools take as "keep this file").
    if ((mode & 0222) == 0 ||
        (::faccessat(AT_FDCWD, destination.path.c_str(), W_OK, AT_EACCESS) != 0 &&
         errno == EACCES)) {
        return problem(FileProblem::ReadOnlyFile);
    }
    return replaceRegularFile(destination, bytes);
}

#else  // _WIN32

FileError writeFile(const fs::path& target, std::string_view bytes,
                    std::chrono::milliseconds /*fifoWait*/) {
    std::error_code error;
    fs::path destination = target;
    if (fs::is_symlink(destination, error)) {
        destination = fs::canonical(target, error);
        if (error) {
            FileError fault = problem(FileProblem::DanglingLink);
            fault.path = fs::read_symlink(target, error);
            return fault;
        }
    }
    const fs::file_status status = fs::status(destination, error);
    if (fs::is_directory(status)) {
        return problem(FileProblem::Folder);
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A device such as NUL: written where it is.
        const int descriptor = ::_wopen(destination.c_str(), _O_WRONLY | _O_BINARY);
        if (descriptor < 0) {
            return systemError(lastError());
        }
        error = writeAll(descriptor, bytes);
        ::_close(descriptor);
        return error ? systemError(error) : FileError();
    }
    const DWORD attributes = ::GetFileAttributesW(destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return problem(FileProblem::ReadOnlyFile);
    }
    const fs::path folder = folderOf(destination);
    fs::path copy;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        copy = temporaryName(folder);
        descriptor = ::_wopen(copy.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                              _S_IREAD | _S_IWRITE);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        if (errno == EACCES) {
            FileError fault = problem(FileProblem::FolderNotWritable);
            fault.path = folder.empty() ? fs::path(".") : folder;
            return fault;
        }
        return systemError(lastError());
    }
    error = writeAll(descriptor, bytes);
    if (!error) {
        error = flushToDisk(descriptor);
    }
    if (::_close(descriptor) != 0 && !error) {
        error = lastError();
    }
    if (!error && ::MoveFileExW(copy.c_str(), destination.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
    }
    if (error) {
        ::_wremove(copy.c_str());
        return systemError(error);
    }
    return {};
}

#endif

}  // namespace

FileError writeFileSafely(const fs::path& target, std::string_view bytes,
                          std::chrono::milliseconds fifoWait) {
    if (target.empty()) {
        return problem(FileProblem::EmptyName);
    }
    if (target == "-") {
        const std::error_code error =
            file_internals::standardStreamClosed(1) ? closedStreamError() : writeAll(1, bytes);
        return error ? systemError(error) : FileError();
    }
    if (endsWithSeparator(target)) {
        return problem(FileProblem::Folder);
    }
    return writeFile(target, bytes, fifoWait);
}

}  // namespace korvix
