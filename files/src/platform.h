#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "files/files.h"

// What the file module asks of the system. Reading, holding a target and the
// write sequence are written once, in reading.cpp and writing.cpp, over these
// calls; platform_posix.cpp and platform_windows.cpp implement them, and the
// build compiles the one of this system. Every call that can fail says why
// with a FileError.
namespace korvix::platform {

namespace fs = std::filesystem;

// An open file as this system knows it (a descriptor, a handle): the
// sequence above only passes it on.
enum class FileHandle : std::intptr_t { None = -1 };

// --- Names

// Whether a name ends with a folder separator of this system.
bool endsWithSeparator(const fs::path& name);

// --- Reading

enum class Kind { Regular, Folder, Fifo, Other };

// Opens a name for reading, without waiting for a FIFO's writer.
FileError openForReading(const fs::path& name, FileHandle& file);
// Standard input, its bytes as they come.
FileHandle standardInput();
FileError kindOf(FileHandle file, Kind& kind, std::uintmax_t& size);
// Waits until a FIFO or pipe has bytes or its writer has gone; false when
// it stayed silent for the whole wait. Other files never keep a reader waiting.
bool waitForBytes(FileHandle file, std::chrono::milliseconds wait);
// Reads some bytes: their count, 0 at the end. Input that has no bytes yet
// is waited for.
FileError readSome(FileHandle file, char* buffer, std::size_t size, std::size_t& count);
FileError seekToStart(FileHandle file);
// Closes a file that was only read.
void closeAfterReading(FileHandle file);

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

// A writer's looks at the target it holds, within the wait it was given.
// Where replacing a file leaves its name empty for a moment, the first look
// takes a lock that the writers of the name share, kept to the end, so that
// a writer that comes then does not take the name for a new one; its time is
// taken from the wait.
class TargetLook {
public:
    explicit TargetLook(std::chrono::milliseconds wait);
    ~TargetLook();
    TargetLook(const TargetLook&) = delete;
    TargetLook& operator=(const TargetLook&) = delete;

    // Follows the target, as follow does, after the name's lock where the
    // system needs one; Busy when another writer kept that for the whole wait.
    FileError follow(const fs::path& target, Destination& destination);
    // The wait left for the file's own lock after the last look.
    std::chrono::milliseconds waitLeft() const { return m_left; }

private:
    std::chrono::milliseconds m_wait;
    std::chrono::milliseconds m_left;
    struct State;
    std::unique_ptr<State> m_state;
};

// What opening an existing regular file to hold it gave.
struct Opened {
    FileHandle file = FileHandle::None;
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
FileError lockFor(FileHandle file, std::chrono::milliseconds wait);
// Lets the held file go: its lock and the file.
void release(FileHandle file);
FileError identityOf(FileHandle file, FileIdentity& identity);
// The identity of the file a name leads to now.
FileError identityByName(const fs::path& name, FileIdentity& identity);

inline bool sameFile(const FileIdentity& one, const FileIdentity& other) {
    return one.device == other.device && one.inode == other.inode;
}

// --- Writing

// A device, a FIFO or one of the program's open files, where the name led,
// opened to be written where it is; none while a FIFO has no reader yet.
std::optional<FileError> openDirectly(const Destination& destination, FileHandle& file);
// Writes the bytes to a file opened so, and closes it.
FileError writeAndClose(FileHandle file, std::string_view bytes);

class TemporaryCopy;

// An existing regular file as a writer holds it from its reading to its
// replacement.
struct HeldRegularFile {
    // The name it was held by, and where its links lead.
    fs::path name;
    fs::path path;
    // Open and locked; none where it could not be read.
    FileHandle file = FileHandle::None;
    // What it was when it was read.
    FileIdentity read;
};

// The existing regular file being replaced, opened for that.
class ReplacedFile {
public:
    ReplacedFile();
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // The held file; refused when it is write-protected or another program
    // holds it against writers.
    FileError open(const HeldRegularFile& held);
    // Further names of the same file (hard links).
    bool severalNames() const;
    // Whether the file, and the name it was held by, are still as they were read.
    bool stillAsRead() const;
    // Writes the bytes over the file's own, after the complete copy was
    // flushed; a failure after its first byte changed is PartlyWritten.
    FileError rewrite(std::string_view bytes);

private:
    // The copy takes over what the file has.
    friend class TemporaryCopy;
    struct State;
    std::unique_ptr<State> m_state;
};

// The complete copy beside a target: hidden, readable by the user alone (or as
// the replaced file) while it is written, removed when it goes out of scope
// and by an interrupt, unless it took the target's place or was kept.
class TemporaryCopy {
public:
    // The copy of an existing file that it replaces, or of a new name (none).
    explicit TemporaryCopy(ReplacedFile* replaced);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    // Makes the copy in the folder (with the replaced file's security where
    // the system gives a new file its own), writes the bytes and flushes them.
    // A folder whose files can never be removed again (append-only) gets no
    // copy: AppendOnlyFolder.
    FileError write(const fs::path& folder, std::string_view bytes);
    // Gives the copy what the replaced file has (mode, owner, group, access
    // list, attributes); false when something of it cannot be given, and the
    // file is then rewritten in place.
    FileError takeOver(bool& complete);
    // Puts the copy in the replaced file's place; "changed since read" when
    // what stood there was no longer the file read, which then stays.
    FileError replace();
    // Puts the copy, with the mode of a new file, under a name that nothing
    // holds, never over a file that another program made meanwhile.
    FileError moveToNewName(const fs::path& destination);
    // Puts the copy, with what it took over, under a backup's name: over a
    // file there when replaceExisting, otherwise only under a name that
    // nothing holds.
    FileError moveToBackup(const fs::path& destination, bool replaceExisting);
    // Leaves the copy for the user, visible, when the file was rewritten only in part.
    void keepForUser();
    // Removes the copy now, unless it took the target's place or was kept;
    // false when the folder does not allow that.
    bool remove();
    const fs::path& path() const;

private:
    // The copy took the target's place or stays: neither the end nor an
    // interrupt removes it from now on.
    void keep();
    // An interrupt from now on leaves the copy alone.
    void forget();
    // Closes the copy, removing it first when asked (false when that failed).
    bool finish(bool erase);

    // The file it replaces; none for a new name.
    ReplacedFile* m_replaced;
    struct State;
    std::unique_ptr<State> m_state;
    bool m_created = false;
    // It took the target's place, or stays for the user.
    bool m_kept = false;
};

}  // namespace korvix::platform
