#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "files/files.h"
#include "files/utf8.h"
#include "platform.h"

// Reading a firmware file, and the names in messages. The safe writing of
// files is in writing.cpp.
namespace korvix {
namespace {

namespace fs = std::filesystem;

using platform::problem;
using platform::systemError;

// Reads to the end of the input. A stream of unknown length is gathered in
// pieces first, so that its text is allocated once, at its final size. A
// bounded wait is one for the whole input, however the bytes come.
FileError readAll(int descriptor, const ReadLimits& limits, bool boundedWait,
                  std::uintmax_t knownSize, std::string& bytes) {
    constexpr std::size_t kPieceSize = 1u << 20u;
    const auto deadline = std::chrono::steady_clock::now() + limits.fifoWait;
    std::vector<std::string> pieces;
    std::uintmax_t total = 0;
    if (knownSize > 0) {
        bytes.reserve(static_cast<std::size_t>(knownSize));
    }
    std::vector<char> buffer(1u << 16u);
    for (;;) {
        if (boundedWait) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !platform::waitForBytes(descriptor, left)) {
                FileError fault = problem(total == 0 ? FileProblem::NoData : FileProblem::TooSlow);
                fault.waited = limits.fifoWait;
                return fault;
            }
        }
        const std::int64_t count = platform::readSome(descriptor, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemError(platform::lastError());
        }
        if (count == 0) {
            break;
        }
        const auto size = static_cast<std::size_t>(count);
        total += size;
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
        if (pieces.empty() || pieces.back().size() + size > kPieceSize) {
            pieces.emplace_back().reserve(std::max(kPieceSize, size));
        }
        pieces.back().append(buffer.data(), size);
    }
    if (knownSize == 0) {
        bytes.reserve(static_cast<std::size_t>(total));
        for (std::string& piece : pieces) {
            bytes += piece;
            piece = std::string();
        }
    }
    return {};
}

// The input of an open descriptor: a regular file up to the limit, a FIFO
// (named) or standard input of any kind (not named).
FileError readOpen(int descriptor, const ReadLimits& limits, bool named, std::string& bytes) {
    platform::Kind kind = platform::Kind::Other;
    std::uintmax_t size = 0;
    if (FileError fault = platform::kindOf(descriptor, kind, size)) {
        return fault;
    }
    if (kind == platform::Kind::Folder) {
        return problem(FileProblem::Folder);
    }
    if (kind == platform::Kind::Regular) {
        if (size > limits.largest) {
            FileError fault = problem(FileProblem::TooLarge);
            fault.size = size;
            return fault;
        }
        return readAll(descriptor, limits, false, size, bytes);
    }
    if (named && (kind != platform::Kind::Fifo || limits.regularFilesOnly)) {
        return problem(FileProblem::NotAFile);
    }
    return readAll(descriptor, limits, named, 0, bytes);
}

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
        reading.bytes = std::string();
    }
    return reading;
}

FileError readInto(const fs::path& name, const ReadLimits& limits, std::string& bytes) {
    if (FileError fault = nameFault(name)) {
        return fault;
    }
    if (name == "-") {
        return readOpen(platform::standardInput(), limits, false, bytes);
    }
    if (platform::deviceName(name) != platform::DeviceName::None) {
        return problem(FileProblem::NotAFile);
    }
    int descriptor = -1;
    if (FileError fault = platform::openForReading(name, descriptor)) {
        return fault;
    }
    FileError fault = readOpen(descriptor, limits, true, bytes);
    platform::closeAfterReading(descriptor);
    return fault;
}

// Appends a code point as the escape that names it.
void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

}  // namespace

FileError nameFault(const fs::path& name) {
    if (name.empty()) {
        return problem(FileProblem::EmptyName);
    }
    if (name != "-" && platform::endsWithSeparator(name)) {
        return problem(FileProblem::FolderName);
    }
    return {};
}

FileReading readFromStart(int descriptor, const ReadLimits& limits) {
    return readingOf([&](std::string& bytes) {
        if (const std::error_code error = platform::seekToStart(descriptor)) {
            return systemError(error);
        }
        return readOpen(descriptor, limits, true, bytes);
    });
}

FileReading readFirmwareFile(const fs::path& name, const ReadLimits& limits) {
    return readingOf([&](std::string& bytes) { return readInto(name, limits, bytes); });
}

fs::path pathFromUtf8(std::string_view name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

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
