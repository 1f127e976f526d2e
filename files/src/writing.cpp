// Writing a file so that no failure, interrupt or odd target ever costs the
// user what was there: a complete copy is written and flushed beside the
// target first, and only then put in its place. The sequence is the same on
// every system:
//
//   hold    the target is followed, opened and locked (one writer at a time)
//   read    the caller reads it through the hold
//   copy    the new bytes go into a copy beside it, flushed to disk
//   check   the file is still the one that was read
//   replace the copy takes its place, or the file is rewritten in place
//           (several names, an owner or attribute a copy cannot carry)
#include "files/files.h"
#include "platform.h"
#include "shared.h"

namespace korvix {

using platform::FileHandle;

void platform::TemporaryCopy::keep() {
    m_kept = true;
    forget();
}

bool platform::TemporaryCopy::remove() {
    const bool erase = m_created && !m_kept;
    m_kept = true;
    return finish(erase);
}

namespace {

FileError changedSinceRead() {
    return problem(FileProblem::ChangedSinceRead);
}

// A device, a FIFO or one of the program's open files: written where it is,
// after a FIFO's reader came.
FileError writeDirectly(const platform::Destination& destination, std::string_view bytes,
                        std::chrono::milliseconds fifoWait) {
    FileHandle file = FileHandle::None;
    const std::optional<FileError> opened = retryFor(
        fifoWait, std::chrono::milliseconds(20),
        [&]() -> std::optional<FileError> { return platform::openDirectly(destination, file); });
    if (!opened) {
        FileError fault = problem(FileProblem::NoReader);
        fault.waited = fifoWait;
        return fault;
    }
    if (*opened) {
        return *opened;
    }
    return platform::writeAndClose(file, bytes);
}

// How many times a writer looks again when the name it holds was given to
// another file while it waited.
constexpr int kLooks = 8;

}  // namespace

// What a hold found at the target.
enum class HeldTarget {
    Nothing,  // not held (yet), or the hold failed
    NewName,  // a name that does not exist: made only if it still does not
    Direct,   // a device, FIFO, open file or standard output: written where it is
    Regular,  // an existing regular file: replaced only while it is still the one read
};

struct HeldFile::State {
    fs::path target;
    HeldTarget held = HeldTarget::Nothing;
    // A regular file: its name is the target, its path where the system
    // resolved the target's links.
    platform::HeldRegularFile regular;
    // The looks at the target, and the lock of its name where the system
    // needs one, taken at the first look and kept to the end.
    std::unique_ptr<platform::TargetLook> look;

    ~State() { letGo(); }

    void letGo() {
        if (regular.file != FileHandle::None) {
            platform::release(regular.file);
            regular.file = FileHandle::None;
        }
    }

    FileError hold(std::chrono::milliseconds lockWait);
    // One look at the target; again when its name was given to another file meanwhile.
    FileError holdOnce(bool& again);
    FileError holdRegular(const platform::Destination& destination, bool& again);
    FileError write(std::string_view bytes, std::chrono::milliseconds fifoWait,
                    const std::optional<BackupCopy>& backup) const;
    // Puts a complete, flushed copy of the bytes in place of the held regular
    // file (after its backup, if one is asked for), or under the
    // destination's name that did not exist.
    FileError replace(const fs::path& destination, std::string_view bytes,
                      const std::optional<BackupCopy>& backup = std::nullopt) const;
    FileError replaceWith(platform::TemporaryCopy& copy, platform::ReplacedFile& replaced,
                          const fs::path& destination, std::string_view bytes,
                          const std::optional<BackupCopy>& backup) const;
    // Keeps the held regular file's content, as it was read, under the
    // backup's name, with what the file has.
    FileError keepBackup(platform::ReplacedFile& replaced, const BackupCopy& backup) const;
    FileError writeBackup(platform::TemporaryCopy& copy, const BackupCopy& backup,
                          std::string_view content) const;
};

FileError HeldFile::State::writeBackup(platform::TemporaryCopy& copy, const BackupCopy& backup,
                                       std::string_view content) const {
    if (FileError fault = copy.write(folderOf(backup.name), content)) {
        return fault;
    }
    bool complete = true;
    if (FileError fault = copy.takeOver(complete)) {
        return fault;
    }
    if (!complete) {
        // A backup that others could read, or that lost an attribute, is no backup.
        return problem(FileProblem::BackupIncomplete);
    }
    return copy.moveToBackup(backup.name, backup.replaceExisting);
}

FileError HeldFile::State::keepBackup(platform::ReplacedFile& replaced,
                                      const BackupCopy& backup) const {
    // The content now, which is the content read while the file is still as it was read.
    const FileReading previous = regular.file != FileHandle::None
                                     ? readFromStart(regular.file, ReadLimits{})
                                     : readFirmwareFile(regular.path);
    if (previous.error) {
        return previous.error;
    }
    if (!replaced.stillAsRead()) {
        return changedSinceRead();
    }
    platform::TemporaryCopy copy(&replaced);
    FileError fault = writeBackup(copy, backup, previous.bytes);
    if (fault && !copy.remove()) {
        fault.leftBehind = copy.path();
    }
    return fault;
}

FileError HeldFile::State::replaceWith(platform::TemporaryCopy& copy,
                                       platform::ReplacedFile& replaced,
                                       const fs::path& destination, std::string_view bytes,
                                       const std::optional<BackupCopy>& backup) const {
    const bool existing = held == HeldTarget::Regular;
    if (existing) {
        if (FileError fault = replaced.open(regular)) {
            return fault;
        }
    }
    if (FileError fault = copy.write(folderOf(destination), bytes)) {
        return fault;
    }
    if (!existing) {
        return copy.moveToNewName(destination);
    }
    bool inPlace = replaced.severalNames();
    if (!inPlace) {
        bool complete = true;
        if (FileError fault = copy.takeOver(complete)) {
            return fault;
        }
        inPlace = !complete;
    }
    if (!replaced.stillAsRead()) {
        return changedSinceRead();
    }
    // The backup comes last before the replacement, once the new content is
    // complete: a failure until then leaves no backup behind either.
    if (backup) {
        if (FileError fault = keepBackup(replaced, *backup)) {
            fault.backup = backup->name;
            return fault;
        }
        if (!replaced.stillAsRead()) {
            return changedSinceRead();
        }
    }
    if (!inPlace) {
        return copy.replace();
    }
    FileError fault = replaced.rewrite(bytes);
    if (fault.problem == FileProblem::PartlyWritten) {
        // The complete new content stays where the user finds it.
        copy.keepForUser();
        fault.leftBehind = copy.path();
    }
    return fault;
}

FileError HeldFile::State::replace(const fs::path& destination, std::string_view bytes,
                                   const std::optional<BackupCopy>& backup) const {
    // The replaced file outlasts the copy that refers to it.
    platform::ReplacedFile replaced;
    platform::TemporaryCopy copy(held == HeldTarget::Regular ? &replaced : nullptr);
    FileError fault = replaceWith(copy, replaced, destination, bytes,
                                  held == HeldTarget::Regular ? backup : std::nullopt);
    if (fault && fault.problem != FileProblem::PartlyWritten && !copy.remove()) {
        fault.leftBehind = copy.path();
    }
    return fault;
}

FileError HeldFile::State::holdRegular(const platform::Destination& destination, bool& again) {
    platform::Opened opened;
    regular.name = target;
    if (FileError fault = platform::openToHold(target, destination, opened)) {
        return fault;
    }
    if (opened.again) {
        again = true;
        return {};
    }
    if (opened.unreadable) {
        // No lock, but reading and writing name the fault, and a write still
        // finds out whether the file changed.
        held = HeldTarget::Regular;
        regular.path = destination.path;
        return platform::identityByName(target, regular.read);
    }
    regular.file = opened.file;
    regular.path = opened.path;
    if (FileError fault = platform::lockFor(regular.file, look->waitLeft())) {
        return fault;
    }
    // The name may have been given to another file while this writer waited.
    FileIdentity locked;
    FileIdentity named;
    if (FileError fault = platform::identityOf(regular.file, locked)) {
        return fault;
    }
    if (platform::identityByName(target, named) || !platform::sameFile(named, locked)) {
        letGo();
        again = true;
        return {};
    }
    regular.read = locked;
    held = HeldTarget::Regular;
    return {};
}

FileError HeldFile::State::holdOnce(bool& again) {
    platform::Destination destination;
    if (FileError fault = look->follow(target, destination)) {
        return fault;
    }
    if (!destination.exists) {
        held = HeldTarget::NewName;
        return {};
    }
    if (destination.kind == platform::Kind::Folder) {
        return problem(FileProblem::Folder);
    }
    if (destination.kind != platform::Kind::Regular || destination.openFile) {
        held = HeldTarget::Direct;
        return {};
    }
    return holdRegular(destination, again);
}

FileError HeldFile::State::hold(std::chrono::milliseconds lockWait) {
    if (FileError fault = nameFault(target)) {
        return fault;
    }
    if (target == "-") {
        held = HeldTarget::Direct;
        return {};
    }
    look = std::make_unique<platform::TargetLook>(lockWait);
    // A writer that waited may find the name given to another file meanwhile:
    // it then holds that one.
    for (int turn = 0; turn < kLooks; ++turn) {
        bool again = false;
        FileError fault = holdOnce(again);
        if (fault.problem == FileProblem::Busy) {
            // The whole wait, the part spent on the name's lock included.
            fault.waited = lockWait;
        }
        if (!again) {
            return fault;
        }
    }
    return problem(FileProblem::NameKeptChanging);
}

FileError HeldFile::State::write(std::string_view bytes, std::chrono::milliseconds fifoWait,
                                 const std::optional<BackupCopy>& backup) const {
    if (target == "-") {
        // Standard output is the program's own to write, with the rest of its output.
        return problem(FileProblem::StandardOutput);
    }
    if (held == HeldTarget::Regular) {
        // Replaced only while the name still leads to the file that was read.
        FileIdentity named;
        if (FileError fault = platform::identityByName(target, named)) {
            // Gone is changed; a name this user may no longer look up is its own fault.
            return fault.system == std::errc::no_such_file_or_directory ? changedSinceRead()
                                                                        : fault;
        }
        if (named != regular.read) {
            return changedSinceRead();
        }
        return replace(regular.path, bytes, backup);
    }
    platform::Destination destination;
    if (FileError fault = platform::follow(target, destination)) {
        return fault;
    }
    if (held == HeldTarget::Direct) {
        // A device or FIFO, as long as it still is one.
        if (!destination.exists || destination.kind == platform::Kind::Folder ||
            (destination.kind == platform::Kind::Regular && !destination.openFile)) {
            return changedSinceRead();
        }
        return writeDirectly(destination, bytes, fifoWait);
    }
    // A name that did not exist when it was held.
    return destination.exists ? changedSinceRead() : replace(destination.path, bytes);
}

HeldFile::HeldFile() : m_state(std::make_unique<State>()) {}

HeldFile::~HeldFile() = default;

FileError HeldFile::hold(const fs::path& target, std::chrono::milliseconds lockWait) {
    m_state->target = target;
    return m_state->hold(lockWait);
}

bool HeldFile::heldRegularFile() const {
    return m_state->held == HeldTarget::Regular;
}

bool HeldFile::heldNewName() const {
    return m_state->held == HeldTarget::NewName;
}

bool HeldFile::isHeld(const fs::path& other) const {
    FileIdentity named;
    return m_state->held == HeldTarget::Regular && !other.empty() && other != "-" &&
           !platform::identityByName(other, named) &&
           platform::sameFile(named, m_state->regular.read);
}

FileReading HeldFile::read(const ReadLimits& limits) {
    platform::HeldRegularFile& regular = m_state->regular;
    if (regular.file == FileHandle::None) {
        return readFirmwareFile(m_state->target, limits);
    }
    // What is read now is what must still stand when the file is replaced.
    if (FileError fault = platform::identityOf(regular.file, regular.read)) {
        FileReading reading;
        reading.error = fault;
        return reading;
    }
    return readFromStart(regular.file, limits);
}

FileError HeldFile::write(std::string_view bytes, std::chrono::milliseconds fifoWait,
                          const std::optional<BackupCopy>& backup) {
    return m_state->write(bytes, fifoWait, backup);
}

FileError writeFileSafely(const fs::path& target, std::string_view bytes,
                          std::chrono::milliseconds fifoWait) {
    HeldFile held;
    if (FileError fault = held.hold(target)) {
        return fault;
    }
    return held.write(bytes, fifoWait, std::nullopt);
}

}  // namespace korvix
