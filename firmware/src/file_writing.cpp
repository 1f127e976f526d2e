// Writing a file so that no failure, interrupt or odd target ever costs the
// user what was there: a complete copy is written and flushed beside the
// target first, and only then put in its place. The hold on a target is
// here for POSIX systems and in file_writing_windows.cpp for Windows.
#include "file_internals.h"
#include "firmware/files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#endif

namespace korvix {

namespace fs = std::filesystem;

#ifndef _WIN32

namespace {

using file_internals::Destination;
using file_internals::folderOf;
using file_internals::lastError;
using file_internals::problem;
using file_internals::replaceRegularFile;
using file_internals::systemError;
using file_internals::writeAll;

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

// A device, a FIFO or one of the program's open files: written where it is,
// opened through the name as the system follows it.
FileError writeDirectly(const fs::path& target, bool regular, bool fifo, std::string_view bytes,
                        std::chrono::milliseconds fifoWait) {
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (regular ? O_TRUNC : 0);
    const auto deadline = std::chrono::steady_clock::now() + fifoWait;
    int descriptor = -1;
    while ((descriptor = ::open(target.c_str(), flags)) < 0) {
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

// Waits until this writer alone holds the open file; false when another one
// kept it for the whole wait. A file system without locks holds nobody back.
bool lockFor(int descriptor, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Write-protected: no write permission for this user, or none for anybody
// (which even the administrator's tools take as "keep this file").
bool writeProtected(const fs::path& path, mode_t mode) {
    return (mode & 0222) == 0 ||
           (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
}

}  // namespace

namespace file_internals {

bool stillTheSame(int descriptor, const fs::path& name, const FileIdentity& held) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && identityOf(open) == held &&
           ::stat(name.c_str(), &named) == 0 && identityOf(named) == held;
}

}  // namespace file_internals

HeldFile::~HeldFile() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

FileError HeldFile::holdOnce(std::chrono::milliseconds lockWait, bool& again) {
    Destination destination;
    if (FileError fault = follow(m_target, destination)) {
        return fault;
    }
    if (!destination.exists) {
        return {};
    }
    m_exists = true;
    if (S_ISDIR(destination.status.st_mode)) {
        return problem(FileProblem::Folder);
    }
    if (!S_ISREG(destination.status.st_mode) || destination.openFile) {
        m_direct = true;
        return {};
    }
    // Opened through the name, so that the system applies its own rules
    // to each link on the way (a link of another user in a shared folder
    // is not followed), and refuses with its own reason.
    int descriptor = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0 && errno == EACCES) {
        descriptor = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (descriptor < 0) {
        const FileError fault = systemError(lastError());
        return errno == EACCES && writeProtected(destination.path, destination.status.st_mode)
                   ? problem(FileProblem::ReadOnlyFile)
                   : fault;
    }
    m_descriptor = descriptor;
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) {
        return systemError(lastError());
    }
    if (!S_ISREG(opened.st_mode)) {
        // It became something else since the name was looked at.
        ::close(m_descriptor);
        m_descriptor = -1;
        again = true;
        return {};
    }
    m_path = resolvedPath(descriptor, destination.path);
    if (m_path.empty()) {
        ::close(m_descriptor);
        m_descriptor = -1;
        again = true;
        return {};
    }
    if (writeProtected(m_path, opened.st_mode)) {
        return problem(FileProblem::ReadOnlyFile);
    }
    if (!lockFor(descriptor, lockWait)) {
        return file_internals::busy(lockWait);
    }
    struct stat locked {};
    struct stat named {};
    if (::fstat(descriptor, &locked) == 0 && ::stat(m_target.c_str(), &named) == 0 &&
        named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
        m_identity = file_internals::identityOf(locked);
        m_regular = true;
        return {};
    }
    ::close(m_descriptor);
    m_descriptor = -1;
    m_exists = false;
    again = true;
    return {};
}

bool HeldFile::isHeld(const fs::path& other) const {
    struct stat status {};
    return m_descriptor >= 0 && other != "-" && ::stat(other.c_str(), &status) == 0 &&
           static_cast<std::uintmax_t>(status.st_dev) == m_identity.device &&
           static_cast<std::uintmax_t>(status.st_ino) == m_identity.inode;
}

FileReading HeldFile::read(const ReadLimits& limits) {
    if (m_descriptor < 0) {
        return readFirmwareFile(m_target, limits);
    }
    struct stat status {};
    if (::fstat(m_descriptor, &status) != 0) {
        FileReading reading;
        reading.error = systemError(lastError());
        return reading;
    }
    // What is read now is what must still stand when the file is replaced.
    m_identity = file_internals::identityOf(status);
    return file_internals::readFromStart(m_descriptor, limits);
}

FileError HeldFile::write(std::string_view bytes, std::chrono::milliseconds fifoWait) {
    if (m_target == "-") {
        // Standard output is the program's own to write, with the rest of its output.
        return systemError(std::make_error_code(std::errc::operation_not_supported));
    }
    if (m_direct) {
        Destination destination;
        if (FileError fault = follow(m_target, destination)) {
            return fault;
        }
        return writeDirectly(m_target, S_ISREG(destination.status.st_mode),
                             S_ISFIFO(destination.status.st_mode), bytes, fifoWait);
    }
    if (m_descriptor < 0) {
        // A name that did not exist when it was held.
        return replaceRegularFile({m_target, false, {}, false}, bytes);
    }
    if (!file_internals::stillTheSame(m_descriptor, m_target, m_identity)) {
        return problem(FileProblem::ChangedSinceRead);
    }
    Destination destination{m_path, true, {}, false};
    ::fstat(m_descriptor, &destination.status);
    return replaceRegularFile(destination, bytes, m_descriptor, &m_identity, m_target);
}

#endif

FileError HeldFile::hold(const fs::path& target, std::chrono::milliseconds lockWait) {
    m_target = target;
    if (FileError fault = file_internals::nameFault(target)) {
        return fault;
    }
    if (target == "-") {
        m_direct = true;
        return {};
    }
    // A writer that waited may find the name given to another file meanwhile:
    // it then holds that one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool again = false;
        FileError fault = holdOnce(lockWait, again);
        if (!again) {
            return fault;
        }
    }
    return file_internals::busy(lockWait);
}

FileError writeFileSafely(const fs::path& target, std::string_view bytes,
                          std::chrono::milliseconds fifoWait) {
    HeldFile held;
    if (FileError fault = held.hold(target)) {
        return fault;
    }
    return held.write(bytes, fifoWait);
}

}  // namespace korvix
