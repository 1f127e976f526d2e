// The complete copy that stands beside a target until it takes the target's
// place: made readable by its owner alone, flushed to disk, given the
// target's mode, owner and group, and removed by SIGINT, SIGTERM and SIGHUP.
#ifndef _WIN32

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "file_internals.h"

namespace korvix::file_internals {
namespace {

namespace fs = std::filesystem;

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

}  // namespace

}  // namespace korvix::file_internals

namespace korvix {

void removeCopiesWhenInterrupted() {
    static const bool installed = [] {
        for (const int signalNumber : file_internals::kCleanedSignals) {
            struct sigaction current {};
            // A signal the caller ignores (nohup) stays ignored.
            if (::sigaction(signalNumber, nullptr, &current) == 0 &&
                current.sa_handler == SIG_DFL) {
                struct sigaction cleanup {};
                cleanup.sa_handler = file_internals::removeCopiesAndEnd;
                sigemptyset(&cleanup.sa_mask);
                ::sigaction(signalNumber, &cleanup, nullptr);
            }
        }
        return true;
    }();
    (void)installed;
}

void failWritesAtFileSizeLimit() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        ::signal(SIGXFSZ, SIG_IGN);
    }
}

}  // namespace korvix

namespace korvix::file_internals {

namespace {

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
        // Only a copy this program made is ever removed.
        if (m_created && !m_kept) {
            ::unlink(m_path.c_str());
        }
        if (m_slot != nullptr) {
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
                m_created = true;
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
    // Removes the copy now; false when the folder does not allow that (an
    // append-only folder), and the copy stays.
    bool remove() {
        SignalsHeld held;
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
            m_descriptor = -1;
        }
        const bool removed = !m_created || m_kept || ::unlink(m_path.c_str()) == 0;
        m_kept = true;
        if (m_slot != nullptr) {
            m_slot->used = 0;
            m_slot = nullptr;
        }
        return removed;
    }
    // The copy now stands under the target's name, or stays for the user: an
    // interrupt from now on leaves it.
    void keep() {
        SignalsHeld held;
        m_kept = true;
        if (m_slot != nullptr) {
            m_slot->used = 0;
            m_slot = nullptr;
        }
    }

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
    bool m_created = false;
    bool m_kept = false;
};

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
            // Back to the old size; the old bytes were never touched, so a
            // failure here leaves at most unused room at the end.
            if (::ftruncate(descriptor, oldSize) != 0) {
                ::close(descriptor);
                return systemError({reserved, std::generic_category()});
            }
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

// The names of a file's extended attributes; none where the file system has none.
std::vector<std::string> attributeNames(int descriptor) {
    std::vector<std::string> names;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::flistxattr(descriptor, nullptr, 0);
        if (size <= 0) {
            return names;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t length = ::flistxattr(descriptor, list.data(), list.size());
        if (length < 0 && errno == ERANGE) {
            continue;
        }
        list.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        for (std::size_t begin = 0; begin < list.size();) {
            const std::size_t end = std::min(list.find('\0', begin), list.size());
            names.push_back(list.substr(begin, end - begin));
            begin = end + 1;
        }
        return names;
    }
    return names;
}

// Gives the copy exactly the original's extended attributes, its access
// list among them (set last, as it also sets the group bits of the mode);
// false when one of them cannot be given or taken away.
bool copyAttributes(int original, int copy) {
    std::vector<std::string> names = attributeNames(original);
    // The copy may have taken an access list from its folder that the original lacks.
    for (const std::string& name : attributeNames(copy)) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            ::fremovexattr(copy, name.c_str()) != 0) {
            return false;
        }
    }
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) {
        return !name.starts_with("system.posix_acl");
    });
    for (const std::string& name : names) {
        std::string value;
        ssize_t length = -1;
        for (int attempt = 0; attempt < 4 && length < 0; ++attempt) {
            const ssize_t size = ::fgetxattr(original, name.c_str(), nullptr, 0);
            if (size < 0) {
                return false;
            }
            value.assign(static_cast<std::size_t>(size), '\0');
            length = ::fgetxattr(original, name.c_str(), value.data(), value.size());
            if (length < 0 && errno != ERANGE) {
                return false;
            }
        }
        if (length < 0) {
            return false;
        }
        value.resize(static_cast<std::size_t>(length));
        if (::fsetxattr(copy, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Puts the copy under a name that nothing holds, never over a file that
// another program made meanwhile.
std::error_code renameToNewName(const fs::path& copy, const fs::path& target) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return lastError();
    }
#endif
    // A file system that cannot refuse to replace: a new link refuses.
    if (::link(copy.c_str(), target.c_str()) == 0) {
        ::unlink(copy.c_str());
        return {};
    }
    if (errno == EEXIST) {
        return lastError();
    }
    return ::rename(copy.c_str(), target.c_str()) == 0 ? std::error_code() : lastError();
}

FileError changedSinceRead() {
    return problem(FileProblem::ChangedSinceRead);
}

FileError putInPlace(const Destination& destination, std::string_view bytes, int original,
                     const FileIdentity* held, const fs::path& heldName, TemporaryCopy& copy) {
    const fs::path folder = folderOf(destination.path);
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
    mode_t mode = target.st_mode & 07777;
    if (!destination.exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (!inPlace && ::fchmod(copy.descriptor(), mode) != 0) {
        return systemError(lastError());
    }
    // An attribute the copy cannot carry is kept by rewriting the original.
    if (!inPlace && original >= 0 && !copyAttributes(original, copy.descriptor())) {
        inPlace = true;
    }
    if (held != nullptr && !stillTheSame(original, heldName, *held)) {
        return changedSinceRead();
    }
    if (inPlace) {
        return rewriteInPlace(destination, bytes, copy);
    }
    if (const std::error_code error = copy.close()) {
        return systemError(error);
    }
    {
        SignalsHeld signalsHeld;
        if (destination.exists) {
            if (::rename(copy.path().c_str(), destination.path.c_str()) != 0) {
                return systemError(lastError());
            }
        } else if (const std::error_code error = renameToNewName(copy.path(), destination.path)) {
            return error == std::errc::file_exists ? changedSinceRead() : systemError(error);
        }
        copy.keep();
    }
    flushFolder(folder);
    return {};
}

}  // namespace

FileError replaceRegularFile(const Destination& destination, std::string_view bytes, int original,
                             const FileIdentity* held, const fs::path& heldName) {
    TemporaryCopy copy;
    if (FileError fault = copy.create(folderOf(destination.path))) {
        return fault;
    }
    FileError fault = putInPlace(destination, bytes, original, held, heldName, copy);
    if (fault && fault.problem != FileProblem::PartlyWritten && !copy.remove()) {
        fault.leftBehind = copy.path();
    }
    return fault;
}

}  // namespace korvix::file_internals

#endif
