/*
 * Turns a firmware file or standard input into one string of bytes, and holds the small helpers
 * for writing a descriptor and for printing names. A read runs from readFirmwareFile through
 * readInto, which opens the name, to readOpen, which decides by the kind of input whether and how
 * it may be read, and ends in readAll, which loops over the bytes. readFromStart joins the same
 * path at readOpen with a descriptor that is already open. Faults come back as FileError values,
 * and readingOf turns a lack of memory into one as well, so the callers get either the whole input
 * or a fault with no bytes.
 */
#include "firmware/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "file_internals.h"
#include "firmware/text_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

// Reading a firmware file, standard output, and the names in messages. The
// safe writing of files is in file_writing.cpp.
namespace korvix {
namespace {

namespace fs = std::filesystem;

using file_internals::lastError;
using file_internals::problem;
using file_internals::systemError;

#ifndef _WIN32
// Waits until a FIFO has bytes or its writer has gone; false when it stayed
// silent for the whole wait (no writer ever came, or it wrote nothing).
bool waitForBytes(int descriptor, std::chrono::milliseconds wait) {
    pollfd entry{descriptor, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
        // A poll that fails for a reason other than a signal also counts as ready: the read that
        // follows then meets the error and reports it.
        if (ready >= 0 || errno != EINTR) {
            return ready != 0;
        }
    }
}
#endif

// Reads to the end of the input. A stream of unknown length is gathered in
// pieces first, so that its text is allocated once, at its final size. A
// bounded wait is one for the whole input, however the bytes come.
FileError readAll(int descriptor, const ReadLimits& limits, bool boundedWait,
                  std::uintmax_t knownSize, std::string& bytes) {
    constexpr std::size_t kPieceSize = 1u << 20u;
    [[maybe_unused]] const auto deadline = std::chrono::steady_clock::now() + limits.fifoWait;
    std::vector<std::string> pieces;
    std::uintmax_t total = 0;
    // Zero stands for an unknown length, so a regular file that reports size 0 is gathered in
    // pieces like a stream. A larger size has already been checked against the limit by readOpen,
    // before this memory is asked for.
    if (knownSize > 0) {
        bytes.reserve(static_cast<std::size_t>(knownSize));
    }
    std::vector<char> buffer(1u << 16u);
    for (;;) {
#ifndef _WIN32
        // The wait has to come before the read: a FIFO opened without blocking gives 0 bytes while
        // it has no writer, which the loop would take for the end of the input.
        if (boundedWait) {
            // Rounded up, because 0.4 ms left would otherwise become 0 and end the wait early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !waitForBytes(descriptor, left)) {
                // NoData means that not one byte came before the deadline, TooSlow that some did
                // but the end did not.
                FileError fault = problem(total == 0 ? FileProblem::NoData : FileProblem::TooSlow);
                fault.waited = limits.fifoWait;
                return fault;
            }
        }
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        // A descriptor in nonblocking mode, which standard input can be, has nothing to give yet.
        // The -1 waits without a time limit, and then the read is tried again.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd entry{descriptor, POLLIN, 0};
            ::poll(&entry, 1, -1);
            continue;
        }
#else
        (void)boundedWait;
        const int count = ::_read(descriptor, buffer.data(), static_cast<unsigned>(buffer.size()));
#endif
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemError(lastError());
        }
        if (count == 0) {
            break;
        }
        const auto size = static_cast<std::size_t>(count);
        total += size;
        // Checked before the bytes are stored, so the text kept never exceeds the limit. An input
        // of exactly the largest size is still accepted.
        if (total > limits.largest) {
            FileError fault = problem(FileProblem::TooLarge);
            // A file that grew while it was read, or a stream: its size is not known.
            fault.size = 0;
            return fault;
        }
        if (knownSize > 0) {
            bytes.append(buffer.data(), size);
            continue;
        }
        // Each piece is reserved in full at the start, so appending never moves it. Sixteen full
        // reads of 65536 bytes fill a piece of 1048576 exactly, and the seventeenth starts a new
        // one.
        if (pieces.empty() || pieces.back().size() + size > kPieceSize) {
            pieces.emplace_back().reserve(std::max(kPieceSize, size));
        }
        pieces.back().append(buffer.data(), size);
    }
    if (knownSize == 0) {
        bytes.reserve(static_cast<std::size_t>(total));
        for (std::string& piece : pieces) {
            bytes += piece;
            // Frees each piece as soon as it is copied, so that memory use falls during the
            // joining instead of staying at twice the input.
            piece = std::string();
        }
    }
    return {};
}

}  // namespace

// With "named" false the descriptor is standard input, where pipes and terminals are welcome; a
// named input must be a regular file or, if the limits allow it, a FIFO.
FileError file_internals::readOpen(int descriptor, const ReadLimits& limits, bool named,
                                   std::string& bytes) {
#ifdef _WIN32
    struct _stat64 status;
    if (::_fstat64(descriptor, &status) != 0) {
        return systemError(lastError());
    }
    const bool folder = (status.st_mode & _S_IFMT) == _S_IFDIR;
    const bool regular = (status.st_mode & _S_IFMT) == _S_IFREG;
    const bool fifo = false;
#else
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        return systemError(lastError());
    }
    const bool folder = S_ISDIR(status.st_mode);
    const bool regular = S_ISREG(status.st_mode);
    const bool fifo = S_ISFIFO(status.st_mode);
#endif
    if (folder) {
        return problem(FileProblem::Folder);
    }
    if (regular) {
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        // Refused before anything is read, and here the fault can tell the size.
        if (size > limits.largest) {
            FileError fault = problem(FileProblem::TooLarge);
            fault.size = size;
            return fault;
        }
        return readAll(descriptor, limits, false, size, bytes);
    }
    if (named && (!fifo || limits.regularFilesOnly)) {
        return problem(FileProblem::NotAFile);
    }
    // Only a FIFO gets here with "named" true, so the same flag serves as the bounded wait: a
    // named FIFO has a deadline, standard input has none.
    return readAll(descriptor, limits, named, 0, bytes);
}

namespace {

// The bytes that a read gives, or none and its fault; no memory for them is
// a fault too.
template <typename Read>
FileReading readingOf(const Read& read) {
    FileReading reading;
    try {
        reading.error = read(reading.bytes);
    } catch (const std::bad_alloc&) {
        reading.error = problem(FileProblem::OutOfMemory);
    }
    if (reading.error) {
        // A failed read may have left part of the input here. Assigning a new string also gives
        // its memory back, which clear() need not do.
        reading.bytes = std::string();
    }
    return reading;
}

}  // namespace

// Rewinds first, since an earlier read leaves the position at the end. An input that cannot seek,
// such as a FIFO, ends in a system error.
FileReading file_internals::readFromStart(int descriptor, const ReadLimits& limits) {
    return readingOf([&](std::string& bytes) {
#ifdef _WIN32
        const bool atStart = ::_lseeki64(descriptor, 0, SEEK_SET) == 0;
#else
        const bool atStart = ::lseek(descriptor, 0, SEEK_SET) == 0;
#endif
        return atStart ? readOpen(descriptor, limits, true, bytes) : systemError(lastError());
    });
}

namespace {

using file_internals::readOpen;

FileError readInto(const fs::path& name, const ReadLimits& limits, std::string& bytes) {
    if (FileError fault = file_internals::nameFault(name)) {
        return fault;
    }
    // Only the bare name "-" means standard input; a file of that name is reached as "./-".
    // Descriptor 0 is not closed, as it was not opened here. On Windows it is set to binary, or
    // line ends would be translated.
    if (name == "-") {
#ifdef _WIN32
        ::_setmode(0, _O_BINARY);
#endif
        return readOpen(0, limits, false, bytes);
    }
#ifdef _WIN32
    const int descriptor = ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        return file_internals::openFailure(name);
    }
#else
    // Not blocking: a FIFO without a writer must not hold the program at the open.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
#endif
    if (descriptor < 0) {
        return systemError(lastError());
    }
    FileError fault = readOpen(descriptor, limits, true, bytes);
#ifdef _WIN32
    ::_close(descriptor);
#else
    ::close(descriptor);
#endif
    return fault;
}

// Appends a code point as the escape that names it.
void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

}  // namespace

namespace file_internals {

std::error_code writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // At most 1 GiB at a time, so that the count fits the int that _write returns.
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30u);
#ifdef _WIN32
        const int written = ::_write(descriptor, bytes.data(), static_cast<unsigned>(chunk));
#else
        const ssize_t written = ::write(descriptor, bytes.data(), chunk);
#endif
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        // A write may take fewer bytes than it was given; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// A finished write may still sit in the system's cache; this returns once the system has been
// asked to put it on the disk.
std::error_code flushToDisk(int descriptor) {
#ifdef _WIN32
    return ::_commit(descriptor) == 0 ? std::error_code() : lastError();
#else
    return ::fsync(descriptor) == 0 ? std::error_code() : lastError();
#endif
}

}  // namespace file_internals

FileReading readFirmwareFile(const fs::path& name, const ReadLimits& limits) {
    return readingOf([&](std::string& bytes) { return readInto(name, limits, bytes); });
}

fs::path pathFromUtf8(std::string_view name) {
    // The char8_t string tells the path that the bytes are UTF-8. On Windows a plain string would
    // be read in the active code page.
    return fs::path(std::u8string(name.begin(), name.end()));
}

// Keeps control characters in a name from breaking a message's line or steering the terminal. A
// backslash is printed as it is, so the result is for reading and cannot be turned back into the
// name.
std::string printableName(const fs::path& name) {
    const std::u8string utf8 = name.u8string();
    const std::string_view text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    std::string printed;
    printed.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            printed += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            appendEscape(printed, "\\x%02X", byte);
            ++i;
        } else if (byte < 0x80) {
            printed += static_cast<char>(byte);
            ++i;
        } else {
            // One UTF-8 character: kept whole unless it is broken or a C1 control character.
            const std::optional<Utf8Character> character = firstUtf8Character(text.substr(i));
            if (!character) {
                // Escapes a single byte and resumes at the next, so that one broken byte does not
                // swallow good text after it.
                appendEscape(printed, "\\x%02X", byte);
                ++i;
            } else if (character->codePoint < 0xA0) {
                appendEscape(printed, "\\u%04X", static_cast<unsigned>(character->codePoint));
                i += character->length;
            } else {
                printed.append(text.substr(i, character->length));
                i += character->length;
            }
        }
    }
    return printed;
}

}  // namespace korvix
