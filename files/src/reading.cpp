#include <algorithm>
#include <new>
#include <vector>

#include "files/files.h"
#include "platform.h"
#include "shared.h"

// Reading a firmware file. The safe writing of files is in writing.cpp.
namespace korvix {
namespace {

using platform::FileHandle;

// Reads to the end of the input. A stream of unknown length is gathered in
// pieces first, so that its text is allocated once, at its final size. A
// bounded wait is one for the whole input, however the bytes come.
FileError readAll(FileHandle file, const ReadLimits& limits, bool boundedWait,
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
            if (left.count() <= 0 || !platform::waitForBytes(file, left)) {
                FileError fault = problem(total == 0 ? FileProblem::NoData : FileProblem::TooSlow);
                fault.waited = limits.fifoWait;
                return fault;
            }
        }
        std::size_t size = 0;
        if (FileError fault = platform::readSome(file, buffer.data(), buffer.size(), size)) {
            return fault;
        }
        if (size == 0) {
            break;
        }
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

// The input of an open file: a regular file up to the limit, a FIFO
// (named) or standard input of any kind (not named).
FileError readOpen(FileHandle file, const ReadLimits& limits, bool named, std::string& bytes) {
    platform::Kind kind = platform::Kind::Other;
    std::uintmax_t size = 0;
    if (FileError fault = platform::kindOf(file, kind, size)) {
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
        return readAll(file, limits, false, size, bytes);
    }
    if (named && (kind != platform::Kind::Fifo || limits.regularFilesOnly)) {
        return problem(FileProblem::NotAFile);
    }
    return readAll(file, limits, named, 0, bytes);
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
    FileHandle file = FileHandle::None;
    if (FileError fault = platform::openForReading(name, file)) {
        return fault;
    }
    FileError fault = readOpen(file, limits, true, bytes);
    platform::closeAfterReading(file);
    return fault;
}

}  // namespace

FileReading readFromStart(FileHandle file, const ReadLimits& limits) {
    return readingOf([&](std::string& bytes) {
        if (FileError fault = platform::seekToStart(file)) {
            return fault;
        }
        return readOpen(file, limits, true, bytes);
    });
}

FileReading readFirmwareFile(const fs::path& name, const ReadLimits& limits) {
    return readingOf([&](std::string& bytes) { return readInto(name, limits, bytes); });
}

}  // namespace korvix
