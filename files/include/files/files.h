#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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
// The window and korvix-config word the same faults in their own language.
//
// What a write keeps, on every system:
//   - the old content whole until the new one is complete and flushed to disk
//     (the copy beside the target, then its folder on Linux): a failure or an
//     interrupt at any point leaves the old file, and no copy but one the
//     folder does not let go (FileError::leftBehind);
//   - a symbolic link, which stays and leads to the file written; a hard link,
//     whose file is rewritten in place after the copy is complete (its other
//     names see the new content; a failure then is PartlyWritten, with the
//     complete content in the copy);
//   - devices and FIFOs, written where they are; a write-protected file, not
//     written at all;
//   - one writer of this program at a time per file (the others wait
//     kLockWait), and the file read: a file another program changed, replaced
//     or made under the name since it was held is left as that program left
//     it, up to the instant of the replacement (ChangedSinceRead).
// Linux: the mode (set-user-ID and set-group-ID bits too), owner and group,
// the access list and the extended attributes; where the copy cannot carry
// the owner or an attribute, the file is rewritten in place instead. The
// replacement is an exchange of names (renameat2), checked afterwards.
// Windows: the attributes (hidden, system, archive, not indexed), the access
// list, the creation time and alternate data streams, which ReplaceFileW
// keeps with the name; the device names (NUL, CON, COM1 …) are never taken
// for files.
//
// What a write does not keep or promise:
//   - on a file system without renameat2's exchange (some network and FUSE
//     file systems) the copy is renamed over the file after the last check:
//     a file another program puts there in that instant is replaced;
//   - the lock keeps out writers of this program alone: another program that
//     writes without reading first is not held back, and a file system
//     without locks (some network ones) holds nobody back;
//   - a replaced file's identity: its inode number or file index is the
//     copy's, and its modification time is now;
//   - on Linux, the file's flags (chattr: immutable, no-dump …);
//   - on Windows, the owner: the copy is the writing user's.
namespace korvix {

enum class FileProblem {
    None,
    System,             // the system's error, in FileError::system
    EmptyName,          // "" names no file
    Folder,             // a folder
    FolderName,         // a name that ends with a separator, which names a folder
    NotAFile,           // read: a device or socket, where a firmware file never is
    TooLarge,           // read: larger than any firmware file (FileError::size, 0 if unknown)
    OutOfMemory,        // read: no memory for the bytes of the file
    NoData,             // read: a FIFO that gave nothing for FileError::waited
    TooSlow,            // read: a FIFO whose input did not end within FileError::waited
    ReadOnlyFile,       // write: the target is write-protected
    FolderNotWritable,  // write: the copy cannot be made in the folder FileError::path
    DanglingLink,       // write: a symbolic link to FileError::path, which does not exist
    NoReader,           // write: a FIFO that no program read from for FileError::waited
    PartlyWritten,      // write: a file with several names was rewritten only in part;
                        // its complete new content is in FileError::leftBehind
    InUse,              // another program holds the file open and lets no other read or write it
    Busy,               // write: another program kept the file locked for FileError::waited
    NameKeptChanging,   // write: the name led to another file at every look, one after another
    ChangedSinceRead,   // write: the file is no longer the one that was read (or a new
                        // name was taken meanwhile); nothing was written
    AppendOnlyFolder,   // write: the folder FileError::path lets no copy be removed again
    DeviceName,         // write: a name the system keeps for a device (AUX, COM1, aux.hex)
    StandardOutput,     // write: "-", standard output, which is no file to replace
    BackupIncomplete,   // write: the backup could not be given the file's owner, group,
                        // access list or attributes; nothing was written
};

struct FileError {
    FileProblem problem = FileProblem::None;
    std::error_code system;
    std::uintmax_t size = 0;
    std::filesystem::path path;
    std::chrono::milliseconds waited{0};
    // The copy that a failed write left in the folder, the user is told its
    // name: with the complete new content (PartlyWritten), or one the folder
    // did not let it remove.
    std::filesystem::path leftBehind;
    // The backup that could not be made: the fault is the backup's, and the
    // file itself was not written. Empty for a fault of the write.
    std::filesystem::path backup;

    explicit operator bool() const { return problem != FileProblem::None; }
    // A name that can never be read or written as a file: bad input, not a failure.
    bool badName() const {
        return problem == FileProblem::EmptyName || problem == FileProblem::Folder ||
               problem == FileProblem::FolderName;
    }
};

// A firmware's HEX file is far smaller: the tachometer's flash takes a few KiB.
inline constexpr std::uintmax_t kLargestFirmwareFile = 64u << 20u;

// How long a FIFO may keep a reader or a writer waiting before it is given up.
inline constexpr std::chrono::milliseconds kFifoWait{10000};

struct ReadLimits {
    std::uintmax_t largest = kLargestFirmwareFile;
    // How long the whole input of a FIFO may take (no writer, no bytes, or
    // bytes too slow) before reading stops.
    std::chrono::milliseconds fifoWait = kFifoWait;
    // Only regular files: the window, which must not wait on a FIFO or device.
    bool regularFilesOnly = false;
};

// How long a writer waits for another one that holds the same file.
inline constexpr std::chrono::milliseconds kLockWait{5000};

// A size and a wait as the messages of both programs tell them: in whole
// mebibytes and whole seconds, rounded up, so that nothing reads as 0.
inline constexpr std::uintmax_t wholeMebibytes(std::uintmax_t bytes) {
    return (bytes + (std::uintmax_t{1} << 20u) - 1) >> 20u;
}
inline constexpr std::chrono::milliseconds::rep wholeSeconds(std::chrono::milliseconds wait) {
    return (wait.count() + 999) / 1000;
}

struct FileReading {
    std::string bytes;
    FileError error;
};

// The bytes of a regular file, a FIFO or standard input ("-"); anything else,
// or anything larger than the limit, is refused before it is read whole.
FileReading readFirmwareFile(const std::filesystem::path& name, const ReadLimits& limits = {});

// What a regular file was when it was held: it is replaced only while it still is.
// On Windows the device is the volume's serial number, the inode the file's
// index on it, and the time the last write time.
struct FileIdentity {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// One writer's hold on a target, from the moment it is opened (and read) to
// the moment it is replaced. The target is opened as the system opens it, its
// symbolic links followed only where the system allows that, and an existing
// regular file is locked for this writer alone; another writer of this
// program waits for it, at most the given time.
//
//   HeldFile target;
//   if (FileError error = target.hold("korvix.hex")) { /* say why */ }
//   FileReading now = target.read();          // the content as it is now
//   FileError error = target.write(patched);  // refused if it changed meanwhile
// A copy of a file's previous content that a write keeps under another name
// before it replaces the file (backup_names.h gives the name). It is made as
// the replacement is: complete and flushed beside it before it takes its
// name, with the file's mode, owner and group, access list and attributes
// (or not at all), while the file itself keeps its name, content and other
// names until it is replaced.
struct BackupCopy {
    std::filesystem::path name;
    // A file under the name is replaced (a simple backup); otherwise the name
    // must be new (a numbered one, which another writer may have just taken).
    bool replaceExisting = true;
};

class HeldFile {
public:
    HeldFile();
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    FileError hold(const std::filesystem::path& target,
                   std::chrono::milliseconds lockWait = kLockWait);
    // An existing regular file, held and locked: the one read() reads.
    bool heldRegularFile() const;
    // A name that did not exist: the write makes it, if it still does not exist.
    bool heldNewName() const;
    // Whether the file that another name leads to is the held one.
    bool isHeld(const std::filesystem::path& other) const;
    // The held regular file's bytes, read now.
    FileReading read(const ReadLimits& limits = {});
    // Writes the bytes as writeFileSafely does; an existing regular file is
    // replaced only if it is still the file that was held (device, inode,
    // size, modification time), and a name that did not exist is made only
    // if it still does not. With a backup, an existing regular file's content
    // as it was read is first kept under the backup's name; a failed backup
    // writes nothing (FileError::backup names it). A new name, a device or a
    // FIFO has no previous content to keep.
    FileError write(std::string_view bytes, std::chrono::milliseconds fifoWait = kFifoWait,
                    const std::optional<BackupCopy>& backup = std::nullopt);

private:
    // What was found at the target and what of it is held, with this
    // system's locks.
    struct State;
    std::unique_ptr<State> m_state;
};

// Writes the bytes to the target so that a failure at any point, an interrupt
// included, leaves what was there before. Standard output ("-") is the
// program's own to write, with the rest of its output: it is refused here.
FileError writeFileSafely(const std::filesystem::path& target, std::string_view bytes,
                          std::chrono::milliseconds fifoWait = kFifoWait);

// A file name given in UTF-8 (a command line's word) as a path of the system:
// on Windows through UTF-16, never through the ANSI code page, which has no
// place for most names; elsewhere byte for byte.
std::filesystem::path pathFromUtf8(std::string_view name);

// Whether the file is one the writer refuses as write-protected
// (FileProblem::ReadOnlyFile) before it tries: a regular file without write
// permission for this user or for anybody; on Windows, one with the read-only
// attribute. A save dialog asks it before the question whether to replace.
bool isWriteProtectedFile(const std::filesystem::path& file);

// A file name on one line: control characters and bytes that are no UTF-8 are
// written as escapes (\n, \t, \x1B, \u009B), everything else as it is.
std::string printableName(const std::filesystem::path& name);

// What a program switches on in its main, as it decides: the core installs no
// signal handler of its own.
//
// The copy beside a target is removed when SIGINT, SIGTERM or SIGHUP (Ctrl+C
// in a Windows console) ends the program in the middle of a write; a signal
// the program ignores (nohup) stays ignored.
void removeCopiesWhenInterrupted();
// A file size limit fails the write with its reason ("File too large")
// instead of ending the program (SIGXFSZ, where the system has it).
void failWritesAtFileSizeLimit();

}  // namespace korvix
