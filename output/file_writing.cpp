// Writing a file so that no failure, interrupt or odd target ever costs the
// user what was there: a complete copy is written and flushed beside the
// target first, and only then put in its place.
#include <fcntl.h>
#include <sys/stat.h>

#include <thread>

#include "output/file_internals.h"
#include "output/files.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace korvix {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
using file_internals::writeFile;
#else
using file_internals::Destination;
using file_internals::installCleanup;
using file_internals::replaceRegularFile;
#endif
using file_internals::endsWithSeparator;
using file_internals::flushToDisk;
using file_internals::folderOf;
using file_internals::lastError;
using file_internals::problem;
using file_internals::systemError;
using file_internals::temporaryName;
using file_internals::writeAll;

#ifndef _WIN32

// On Linux these names look like symbolic links, but the link text of a pipe is no usable path
// ("pipe:[123]"), so follow() must stop here and not read it.
bool standsForOpenFile(const fs::path& path) {
    const std::string& text = path.native();
    return text.starts_with("/proc/self/fd/") || text.starts_with("/dev/fd/") ||
           text.starts_with("/proc/thread-self/fd/");
}

// Walks the symbolic links one by one and fills destination with the path at their end, its status
// and whether it exists. Writing to that path leaves the links themselves in place.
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
            // An error such as a denied folder does not show that the name is free, so only ENOENT
            // may count as missing.
            if (errno != ENOENT) {
                return systemError(lastError());
            }
            // At hop 0 the missing name is the target itself, a new file; later it was reached
            // through a link.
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
        // readlink adds no terminating zero; the returned length alone marks the end.
        link.resize(static_cast<std::size_t>(length));
        const fs::path next(link);
        // A relative link counts from the folder that holds it, not from the working directory:
        // /a/b pointing to c leads to /a/c.
        current = next.is_absolute() ? next : folderOf(current) / next;
    }
    // Links that point at each other would never end, so 40 hops are the limit.
    return systemError(std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// A device, a FIFO or one of the program's open files: written where it is.
FileError writeDirectly(const Destination& destination, std::string_view bytes,
                        std::chrono::milliseconds fifoWait) {
    const bool fifo = S_ISFIFO(destination.status.st_mode);
    // O_NONBLOCK lets the open of a FIFO without a reader fail at once with ENXIO, so the loop can
    // keep its deadline. O_NOCTTY keeps a terminal from becoming the controlling one, and only a
    // regular file has old content to cut.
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
        // Checked after a failed attempt, so even a wait of 0 tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            FileError fault = problem(FileProblem::NoReader);
            fault.waited = fifoWait;
            return fault;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // The descriptor blocks again by now, so a slow reader delays the write and does not make it
    // fail with EAGAIN.
    std::error_code error = writeAll(descriptor, bytes);
    // Some systems report a failed write only at close; an earlier error keeps precedence.
    if (::close(descriptor) != 0 && !error) {
        error = lastError();
    }
    return error ? systemError(error) : FileError();
}

// Chooses the way to write by what stands at the end of the links: a new name or an ordinary file
// goes through replaceRegularFile, an open file or a device is written in place.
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
    // A regular file named through a descriptor is written in place too, since a replacement would
    // leave that descriptor on the old content.
    if (!S_ISREG(mode) || destination.openFile) {
        return writeDirectly(destination, bytes, fifoWait);
    }
    // Write-protected: no write permission for this user, or none for anybody
    // (which even the administrator's tools take as "keep this file").
    if ((mode & 0222) == 0 ||
        (::faccessat(AT_FDCWD, destination.path.c_str(), W_OK, AT_EACCESS) != 0 &&
         errno == EACCES)) {
        // Replacing a directory entry needs write permission on the folder, not on the file, so
        // the file's own protection has to be tested here.
        return problem(FileProblem::ReadOnlyFile);
    }
    return replaceRegularFile(destination, bytes);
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
    // "out/" is refused even when nothing of that name exists.
    if (endsWithSeparator(target)) {
        return problem(FileProblem::Folder);
    }
    return writeFile(target, bytes, fifoWait);
}

}  // namespace korvix
