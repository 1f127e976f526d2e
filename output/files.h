#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Every file the calculator reads or writes goes through here, so that no file
// the user had is ever lost, cut, split from its other names or made readable
// to others:
//
//   FileReading firmware = readFirmwareFile("korvix.hex");   // "-": standard input
//   if (firmware.error) { /* say why, change nothing */ }
//   if (FileError error = writeFileSafely("korvix.hex", bytes)) { /* say why */ }
//
// An existing file is replaced only by a complete copy flushed to disk, keeping
// its mode, owner and group, its symbolic link and its other hard links;
// devices and FIFOs are written directly; a file the user may not write stays
// untouched. The window and korvix-config word the same faults in their own language.
namespace korvix {

enum class FileProblem {
    None,
    System,             // the system's error, in FileError::system
    EmptyName,          // "" names no file
    Folder,             // a folder, or a name that ends with a separator
    NotAFile,           // read: a device or socket, where a firmware file never is
    TooLarge,           // read: larger than any firmware file (FileError::size, 0 if unknown)
    OutOfMemory,        // read: no memory for the bytes of the file
    NoData,             // read: a FIFO that gave nothing for FileError::waited
    ReadOnlyFile,       // write: the target is write-protected
    FolderNotWritable,  // write: the copy cannot be made in the folder FileError::path
    DanglingLink,       // write: a symbolic link to FileError::path, which does not exist
    NoReader,           // write: a FIFO that no program read from for FileError::waited
    PartlyWritten,      // write: a file with several names was rewritten only in part;
                        // its complete new content is in FileError::path
    InUse,              // another program holds the file open and lets no other read or write it
};

struct FileError {
    FileProblem problem = FileProblem::None;
    std::error_code system;
    std::uintmax_t size = 0;
    std::filesystem::path path;
    std::chrono::milliseconds waited{0};

    explicit operator bool() const { return problem != FileProblem::None; }
    // A name that can never be read or written as a file: bad input, not a failure.
    bool badName() const {
        return problem == FileProblem::EmptyName || problem == FileProblem::Folder;
    }
};

// A firmware's HEX file is far smaller: the tachometer's flash takes a few KiB.
inline constexpr std::uintmax_t kLargestFirmwareFile = 64u << 20u;

struct ReadLimits {
    std::uintmax_t largest = kLargestFirmwareFile;
    // How long a FIFO may stay silent (no writer, or no bytes) before reading stops.
    std::chrono::milliseconds fifoWait{10000};
};

struct FileReading {
    std::string bytes;
    FileError error;
};

// The bytes of a regular file, a FIFO or standard input ("-"); anything else,
// or anything larger than the limit, is refused before it is read whole.
FileReading readFirmwareFile(const std::filesystem::path& name, const ReadLimits& limits = {});

// Writes the bytes to the target ("-": standard output) so that a failure at
// any point, an interrupt included, leaves what was there before.
FileError writeFileSafely(const std::filesystem::path& target, std::string_view bytes,
                          std::chrono::milliseconds fifoWait = std::chrono::milliseconds(10000));

// A file name given in UTF-8 (a command line's word) as a path of the system:
// on Windows through UTF-16, never through the ANSI code page, which has no
// place for most names; elsewhere byte for byte.
std::filesystem::path pathFromUtf8(std::string_view name);

// A file name on one line: control characters and bytes that are no UTF-8 are
// written as escapes (\n, \t, \x1B, \u009B), everything else as it is.
std::string printableName(const std::filesystem::path& name);

// Opens /dev/null in place of a closed standard input, output or error, so
// that no file opened later takes their number and receives what was meant
// for them; a closed standard output then reports its writes as failed.
void keepStandardStreamsOpen();

// Standard output as a stream buffer that remembers the first failure (a full
// disk, a closed output, a reader gone) and drops what comes after it.
class StandardOutputBuffer : public std::streambuf {
public:
    StandardOutputBuffer();
    ~StandardOutputBuffer() override;
    StandardOutputBuffer(const StandardOutputBuffer&) = delete;
    StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;

    // The first failure, or none.
    std::error_code error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool flushBuffer();

    std::vector<char> m_buffer;
    std::error_code m_error;
};

// The error that stands for a standard stream that was closed when the program started.
std::error_code closedStreamError();

}  // namespace korvix
