#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "files/files.h"

namespace korvix {

// Shared by reading and writing, written once above the system.
// What a name alone tells: "" and a name ending with a separator name no file
// that can be read or written; "-", standard input or output, is a name.
FileError nameFault(const std::filesystem::path& name);
// The whole content of a held regular file, read from its first byte.
FileReading readFromStart(int descriptor, const ReadLimits& limits);

}  // namespace korvix

// What the file module asks of the system. Reading, holding a target and the
// write sequence are written once, in reading.cpp and writing.cpp, over these
// calls; platform_posix.cpp and platform_windows.cpp implement them, and the
// build compiles the one of this system.
namespace korvix::platform {

namespace fs = std::filesystem;

// The error the last failed call of the C library left.
inline std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

inline FileError systemError(std::error_code error) {
    FileError fault;
    fault.problem = FileProblem::System;
    fault.system = error;
    return fault;
}

inline FileError problem(FileProblem kind) {
    FileError fault;
    fault.problem = kind;
    return fault;
}

// Another writer kept the file for the whole wait.
inline FileError busy(std::chrono::milliseconds waited) {
    FileError fault = problem(FileProblem::Busy);
    fault.waited = waited;
    return fault;
}

inline fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path();
}

// --- Names

// Whether a name ends with a folder separator of this system.
bool endsWithSeparator(const fs::path& name);

// A name that the system keeps for a device in every folder, whatever its
// extension (Windows: NUL, CON, AUX, COM1, "aux.hex"); none where devices
// live in a folder of their own.
enum class DeviceName { None, Null, Other };
DeviceName deviceName(const fs::path& name);

// --- Reading

enum class Kind { Regular, Folder, Fifo, Other };

// Opens a name for reading, without waiting for a FIFO's writer.
FileError openForReading(const fs::path& name, int& descriptor);
// Standard input, its bytes as they come.
int standardInput();
FileError kindOf(int descriptor, Kind& kind, std::uintmax_t& size);
// Waits until a FIFO has bytes or its writer has gone; false when it stayed
// silent for the whole wait.
bool waitForBytes(int descriptor, std::chrono::milliseconds wait);
// Reads some bytes: their count, 0 at the end, -1 with errno set. A descriptor
// that has no bytes yet is waited for.
std::int64_t readSome(int descriptor, char* buffer, std::size_t size);
std::error_code seekToStart(int descriptor);
// Closes a descriptor that was only read.
void closeAfterReading(int descriptor);

// Writes some of at most 1 GiB of bytes: their count, -1 with errno set.
std::int64_t writeSome(int descriptor, const char* buffer, std::size_t size);
// Writes every byte, going on after interrupted and partial writes.
std::error_code writeAll(int descriptor, std::string_view bytes);

// --- Holding a target

// Where a name leads: the file at the end of its symbolic links.
struct Destination {
    fs::path path;
    bool exists = false;
    Kind kind = Kind::Other;
    // One of the program's own open files (/dev/stdout, /dev/fd/1): written where it is.
    bool openFile = false;
};
FileError follow(const fs::path& target, Destination& destination);

// The lock that the writers of one name share besides the lock of the file:
// where replacing a file leaves its name empty for a moment, a writer that
// comes then must not take the name for a new one. Empty where the system
// needs none, or gives none. The wait left is lessened by the time it took.
using NameLock = std::shared_ptr<void>;
FileError lockName(const fs::path& destination, std::chrono::milliseconds& wait, NameLock& lock);

// What opening an existing regular file to hold it gave.
struct Opened {
    int descriptor = -1;
    // Where the system itself resolved the name's links to the opened file.
    fs::path path;
    // The name was given to another file meanwhile: look again.
    bool again = false;
    // Regular, but another program's sharing or this user's rights keep it
    // from being read: no lock, and its identity is the name's.
    bool unreadable = false;
};
FileError openToHold(const fs::path& target, const Destination& destination, Opened& opened);
// Waits until this writer alone holds the open file: Busy when another one
// kept it for the whole wait, the system's error when the lock failed. A
// file system without locks holds nobody back.
FileError lockFor(int descriptor, std::chrono::milliseconds wait);
// Lets the held file go: its lock and its descriptor.
void release(int descriptor);
FileError identityOf(int descriptor, FileIdentity& identity);
// The identity of the file a name leads to now.
FileError identityByName(const fs::path& name, FileIdentity& identity);

inline bool sameFile(const FileIdentity& one, const FileIdentity& other) {
    return one.device == other.device && one.inode == other.inode;
}

// --- Writing

// A device, a FIFO or one of the program's open files: written where it is.
FileError writeDirectly(const fs::path& target, const Destination& destination,
                        std::string_view bytes, std::chrono::milliseconds fifoWait);

// A folder whose files can be made but never removed or renamed (append-only):
// no copy may be made there.
bool appendOnly(const fs::path& folder);

// The existing regular file being replaced, opened for that.
class ReplacedFile {
public:
    ReplacedFile();
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // The held file (its descriptor) under the destination's path; refused
    // when it is write-protected or another program holds it against writers.
    FileError open(const fs::path& destination, int held);
    // Further names of the same file (hard links).
    bool severalNames() const;
    // Whether the file and its name are still as they were held.
    bool stillAsHeld(const FileIdentity& held, const fs::path& heldName) const;
    // Writes the bytes over the file's own, after the complete copy was
    // flushed; a failure after its first byte changed is PartlyWritten.
    FileError rewrite(std::string_view bytes);

    struct State;
    State& state() const { return *m_state; }

private:
    std::unique_ptr<State> m_state;
};

// The complete copy beside a target: hidden, readable by the user alone (or as
// the replaced file) while it is written, removed when it goes out of scope
// and by an interrupt, unless it took the target's place or was kept.
class TemporaryCopy {
public:
    TemporaryCopy();
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Makes the copy in the folder (with the replaced file's security where
    // the system gives a new file its own), writes the bytes and flushes them.
    FileError write(const fs::path& folder, const ReplacedFile* replaced, std::string_view bytes);
    // Gives the copy what the replaced file has (mode, owner, group, access
    // list, attributes); false when something of it cannot be given, and the
    // file is then rewritten in place.
    FileError takeOver(const ReplacedFile& replaced, bool& complete);
    // Puts the copy in the replaced file's place; "changed since read" when
    // what stood there was no longer the held file, which then stays.
    FileError replace(ReplacedFile& replaced, const fs::path& destination,
                      const FileIdentity& held);
    // Puts the copy, with the mode of a new file, under a name that nothing
    // holds, never over a file that another program made meanwhile.
    FileError moveToNewName(const fs::path& destination);
    // Leaves the copy for the user, visible, when the file was rewritten only in part.
    void keepForUser();
    // Removes the copy now, unless it took the target's place or was kept;
    // false when the folder does not allow that.
    bool remove();
    const fs::path& path() const;

    struct State;

private:
    // Closes the copy, removing it first when asked (false when that failed);
    // an interrupt from then on leaves it alone.
    bool finish(bool erase);

    std::unique_ptr<State> m_state;
    bool m_created = false;
    // It took the target's place, or stays for the user.
    bool m_kept = false;
};

}  // namespace korvix::platform
