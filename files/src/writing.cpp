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
#include <algorithm>

#include "files/files.h"
#include "platform.h"

namespace korvix {

namespace fs = std::filesystem;

std::error_code platform::writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30u);
        const std::int64_t written = writeSome(descriptor, bytes.data(), chunk);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

bool platform::TemporaryCopy::remove() {
    const bool erase = m_created && !m_kept;
    m_kept = true;
    return finish(erase);
}

namespace {

using platform::problem;
using platform::systemError;

FileError changedSinceRead() {
    return problem(FileProblem::ChangedSinceRead);
}

// What the writer holds of an existing regular file.
struct HeldState {
    int descriptor = -1;
    const FileIdentity* identity = nullptr;
    const fs::path* name = nullptr;
};

FileError replaceOrMake(const fs::path& destination, std::string_view bytes, const HeldState* held,
                        platform::TemporaryCopy& copy) {
    const fs::path folder = platform::folderOf(destination);
    platform::ReplacedFile replaced;
    if (held != nullptr) {
        if (FileError fault = replaced.open(destination, held->descriptor)) {
            return fault;
        }
    }
    if (FileError fault = copy.write(folder, held != nullptr ? &replaced : nullptr, bytes)) {
        return fault;
    }
    if (held == nullptr) {
        return copy.moveToNewName(destination);
    }
    bool inPlace = replaced.severalNames();
    if (!inPlace) {
        bool complete = true;
        if (FileError fault = copy.takeOver(replaced, complete)) {
            return fault;
        }
        inPlace = !complete;
    }
    if (!replaced.stillAsHeld(*held->identity, *held->name)) {
        return changedSinceRead();
    }
    if (inPlace) {
        FileError fault = replaced.rewrite(bytes);
        if (fault.problem == FileProblem::PartlyWritten) {
            // The complete new content stays where the user finds it.
            copy.keepForUser();
            fault.leftBehind = copy.path();
        }
        return fault;
    }
    return copy.replace(replaced, destination, *held->identity);
}

// Puts a complete, flushed copy of the bytes in place of the regular file
// the destination names, or under a name that did not exist.
FileError replaceRegularFile(const fs::path& destination, std::string_view bytes,
                             const HeldState* held) {
    const fs::path folder = platform::folderOf(destination);
    if (platform::appendOnly(folder)) {
        FileError fault = problem(FileProblem::AppendOnlyFolder);
        fault.path = folder.empty() ? fs::path(".") : folder;
        return fault;
    }
    platform::TemporaryCopy copy;
    FileError fault = replaceOrMake(destination, bytes, held, copy);
    if (fault && fault.problem != FileProblem::PartlyWritten && !copy.remove()) {
        fault.leftBehind = copy.path();
    }
    return fault;
}

}  // namespace

HeldFile::~HeldFile() {
    if (m_descriptor >= 0) {
        platform::release(m_descriptor);
    }
}

FileError HeldFile::holdOnce(std::chrono::milliseconds lockWait, bool& again) {
    platform::Destination destination;
    if (FileError fault = platform::follow(m_target, destination)) {
        return fault;
    }
    if (!m_nameLock) {
        // Taken first, so that the look at the name below is not made while
        // another writer of it is between its steps.
        if (FileError fault = platform::lockName(destination.path, lockWait, m_nameLock)) {
            return fault;
        }
        if (m_nameLock) {
            if (FileError fault = platform::follow(m_target, destination)) {
                return fault;
            }
        }
    }
    m_exists = destination.exists;
    if (!destination.exists) {
        return {};
    }
    if (destination.kind == platform::Kind::Folder) {
        return problem(FileProblem::Folder);
    }
    if (destination.kind != platform::Kind::Regular || destination.openFile) {
        m_direct = true;
        return {};
    }
    platform::Opened opened;
    if (FileError fault = platform::openToHold(m_target, destination, opened)) {
        return fault;
    }
    if (opened.again) {
        again = true;
        return {};
    }
    if (opened.unreadable) {
        // No lock, but reading and writing name the fault, and a write still
        // finds out whether the file changed.
        m_regular = true;
        m_path = destination.path;
        return platform::identityByName(m_target, m_identity);
    }
    m_descriptor = opened.descriptor;
    m_path = opened.path;
    if (FileError fault = platform::lockFor(m_descriptor, lockWait)) {
        return fault;
    }
    // The name may have been given to another file while this writer waited.
    FileIdentity locked;
    FileIdentity named;
    if (FileError fault = platform::identityOf(m_descriptor, locked)) {
        return fault;
    }
    if (platform::identityByName(m_target, named) || !platform::sameFile(named, locked)) {
        platform::release(m_descriptor);
        m_descriptor = -1;
        m_exists = false;
        again = true;
        return {};
    }
    m_identity = locked;
    m_regular = true;
    return {};
}

FileError HeldFile::hold(const fs::path& target, std::chrono::milliseconds lockWait) {
    m_target = target;
    if (FileError fault = nameFault(target)) {
        return fault;
    }
    if (target == "-") {
        m_direct = true;
        return {};
    }
    switch (platform::deviceName(target)) {
        case platform::DeviceName::Other:
            return problem(FileProblem::DeviceName);
        case platform::DeviceName::Null:
            // Written as /dev/null is: the bytes go nowhere, and nothing is replaced.
            m_exists = true;
            m_direct = true;
            return {};
        case platform::DeviceName::None:
            break;
    }
    // A writer that waited may find the name given to another file meanwhile:
    // it then holds that one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool again = false;
        FileError fault = holdOnce(lockWait, again);
        if (!again) {
            return fault;
        }
    }
    return problem(FileProblem::NameKeptChanging);
}

bool HeldFile::isHeld(const fs::path& other) const {
    FileIdentity named;
    return m_regular && !other.empty() && other != "-" && !platform::identityByName(other, named) &&
           platform::sameFile(named, m_identity);
}

FileReading HeldFile::read(const ReadLimits& limits) {
    if (m_descriptor < 0) {
        return readFirmwareFile(m_target, limits);
    }
    // What is read now is what must still stand when the file is replaced.
    if (FileError fault = platform::identityOf(m_descriptor, m_identity)) {
        FileReading reading;
        reading.error = fault;
        return reading;
    }
    return readFromStart(m_descriptor, limits);
}

FileError HeldFile::write(std::string_view bytes, std::chrono::milliseconds fifoWait) {
    if (m_target == "-") {
        // Standard output is the program's own to write, with the rest of its output.
        return problem(FileProblem::StandardOutput);
    }
    if (m_exists && m_regular) {
        // Replaced only while the name still leads to the file that was read.
        FileIdentity named;
        if (FileError fault = platform::identityByName(m_target, named)) {
            // Gone is changed; a name this user may no longer look up is its own fault.
            return fault.system == std::errc::no_such_file_or_directory ? changedSinceRead()
                                                                        : fault;
        }
        if (named != m_identity) {
            return changedSinceRead();
        }
        const HeldState held{m_descriptor, &m_identity, &m_target};
        return replaceRegularFile(m_path, bytes, &held);
    }
    platform::Destination destination;
    if (platform::deviceName(m_target) == platform::DeviceName::Null) {
        destination = {m_target, true, platform::Kind::Other, false};
    } else if (FileError fault = platform::follow(m_target, destination)) {
        return fault;
    }
    if (m_direct) {
        // A device or FIFO, as long as it still is one.
        if (!destination.exists || destination.kind == platform::Kind::Folder ||
            (destination.kind == platform::Kind::Regular && !destination.openFile)) {
            return changedSinceRead();
        }
        return platform::writeDirectly(m_target, destination, bytes, fifoWait);
    }
    // A name that did not exist when it was held.
    return destination.exists ? changedSinceRead()
                              : replaceRegularFile(destination.path, bytes, nullptr);
}

FileError writeFileSafely(const fs::path& target, std::string_view bytes,
                          std::chrono::milliseconds fifoWait) {
    HeldFile held;
    if (FileError fault = held.hold(target)) {
        return fault;
    }
    return held.write(bytes, fifoWait);
}

}  // namespace korvix
