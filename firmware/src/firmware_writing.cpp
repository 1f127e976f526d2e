/*
 * Puts a configuration into the text of an Intel HEX program, writes the result to a target and
 * checks it by reading it back. The constructor of FirmwareWrite does the preparation: it takes
 * hold of the target, reads the program and patches it in memory, and notes the first fault in
 * m_writing. Its questions about the configuration and about changes are answered from that state
 * before commit writes, which it does at most once. restoreFirmware is the way back, and puts the
 * previous text in place only while the file still holds exactly what was written.
 */
#include "firmware/firmware_writing.h"

#include <new>
#include <utility>
#include <vector>

#include "files/file_texts.h"
#include "firmware/configuration_changes.h"
#include "firmware/texts.h"

namespace korvix {
namespace {

FileError outOfMemory() {
    FileError error;
    error.problem = FileProblem::OutOfMemory;
    return error;
}

// Where the bytes read back are not the bytes written: each text is read
// whole, and its configuration and its program compared.
void compareWithWritten(std::string_view written, std::string_view found,
                        WrittenFirmwareCheck& check) {
    // The text found is read first: if it is no valid HEX there is nothing to compare, and the
    // error alone is reported.
    HexReading foundReading = readFirmwareHex(found);
    if (foundReading.error) {
        check.hexError = foundReading.error;
        return;
    }
    const HexReading writtenReading = readFirmwareHex(written);
    check.written = readFirmwareConfiguration(writtenReading.file);
    check.found = readFirmwareConfiguration(foundReading.file);
    // Compares contents and not text. Two files that differ only in how their records are laid out
    // can therefore leave both flags false, although their bytes differ.
    check.configurationDiffers =
        readHexRange(writtenReading.file, kConfigurationAddress, kConfigurationRangeSize) !=
        readHexRange(foundReading.file, kConfigurationAddress, kConfigurationRangeSize);
    check.programDiffers = !sameProgram(writtenReading.file, foundReading.file);
}

}  // namespace

// The reasons go from the most basic on: without a readable file there is no HEX to judge, and
// without valid HEX no contents to compare. The two differences can occur together and are then
// joined in one text.
ScreenText writtenFirmwareCheckReason(const WrittenFirmwareCheck& check) {
    if (check.readError) {
        return KORVIX_TR("Firmware writing", "it could not be read back (%1)")
            .arg(readReason(check.readError));
    }
    if (check.hexError) {
        return KORVIX_TR("Firmware writing",
                         "read back, it is no valid Intel HEX file any more (line %1: %2)")
            .arg(check.hexError->lineNumber)
            .arg(check.hexError->text());
    }
    std::vector<ScreenText> faults;
    if (check.configurationDiffers) {
        faults.push_back(
            KORVIX_TR("Firmware writing", "its configuration at %1 is not the one written")
                .arg(configurationRangeText()));
    }
    if (check.programDiffers) {
        faults.push_back(
            KORVIX_TR("Firmware writing", "its bytes outside %1 are not the program's own")
                .arg(configurationRangeText()));
    }
    return ScreenText::joined(std::move(faults), "; ");
}

WrittenFirmwareCheck checkWrittenFirmware(const std::filesystem::path& file,
                                          std::string_view written, const ReadLimits& limits) {
    WrittenFirmwareCheck check;
    FileReading reading = readFirmwareFile(file, limits);
    if ((check.readError = reading.error)) {
        return check;
    }
    // Equal bytes need no parsing, and the check goes back as it was created, without a copy of
    // the bytes.
    if (reading.bytes == written) {
        return check;
    }
    try {
        compareWithWritten(written, reading.bytes, check);
        // Moved only after the comparison, which looks at these bytes through a view.
        check.bytesFound = std::move(reading.bytes);
    } catch (const std::bad_alloc&) {
        // The file was read, but memory ran out while comparing; this is reported as a failed
        // read, so that the check does not pass for a good one.
        check.readError = outOfMemory();
    }
    return check;
}

FirmwareWrite::FirmwareWrite(const std::filesystem::path& target,
                             const std::filesystem::path& firmware, ProgramSource source,
                             const ConfigurationRange& configuration, const ReadLimits& limits,
                             std::optional<BackupCopy> backup)
    : m_held(std::make_unique<HeldFile>()),
      m_target(target),
      m_limits(limits),
      m_backup(std::move(backup)) {
    // The hold comes before any reading, so that the questions below about the target's kind are
    // put to the file that commit will write.
    if ((m_writing.writeError = m_held->hold(target))) {
        return;
    }
    // A written file is read back; standard output, a device or a FIFO is not.
    m_readBack = m_held->heldRegularFile() || m_held->heldNewName();
    // With TargetWhenItExists and a target that is a regular file, the target supplies the program
    // even if another firmware file is named. If the target is a new name, the program comes from
    // "firmware" instead.
    m_replacesTarget =
        m_held->heldRegularFile() && (source == ProgramSource::TargetWhenItExists ||
                                      (!firmware.empty() && m_held->isHeld(firmware)));
    m_writing.programFile = m_replacesTarget ? target : firmware;
    if (m_writing.programFile.empty()) {
        m_writing.noProgram = true;
        return;
    }
    // A target that is its own program is read through the hold and not opened again by name.
    FileReading program =
        m_replacesTarget ? m_held->read(limits) : readFirmwareFile(firmware, limits);
    if ((m_writing.readError = program.error)) {
        return;
    }
    try {
        HexReading reading = readFirmwareHex(program.bytes, kConfigurationAddresses);
        if (reading.error) {
            m_writing.hexError = reading.error;
            return;
        }
        // The patching needs both the text and its parsed form, so it has to be done before either
        // is moved into the members below.
        m_patched =
            patchIntelHex(program.bytes, reading.file, kConfigurationAddress, configuration);
        // Set only once the patching has succeeded: configurationBefore and configurationAfter
        // take its presence as the sign that there is a program to describe.
        m_programFile = std::move(reading.file);
        if (m_replacesTarget) {
            // The old text is kept only when it is about to be replaced, for changesNothing and
            // for the caller of commit who wants it back.
            m_program = std::move(program.bytes);
        }
    } catch (const std::bad_alloc&) {
        m_writing.readError = outOfMemory();
    }
}

// Defined here because deleting through the unique_ptr needs HeldFile as a complete type.
FirmwareWrite::~FirmwareWrite() = default;

std::optional<ConfigurationReading> FirmwareWrite::configurationBefore() const {
    if (!m_programFile) {
        return std::nullopt;
    }
    return readFirmwareConfiguration(*m_programFile);
}

std::optional<ConfigurationReading> FirmwareWrite::configurationAfter() const {
    if (!m_programFile) {
        // Call this before a commit to standard output, which moves the patched text away.
        return std::nullopt;
    }
    // The patched text is sound: its program's records are the ones just read.
    return readFirmwareConfiguration(readFirmwareHex(m_patched, kConfigurationAddresses).file);
}

bool FirmwareWrite::changesNothing() const {
    // A failed preparation leaves both texts empty and so equal, hence the question about
    // notWritten. The answer holds only before commit, which gives away the old text.
    return m_replacesTarget && !m_writing.notWritten() && m_patched == m_program;
}

// On a successful write "replaced" receives the target's old text, or an empty one if the program
// came from another file; on a fault it is left alone. The callback runs after a successful write,
// even if no reading back follows.
FirmwareWriting FirmwareWrite::commit(std::string* replaced,
                                      const std::function<void()>& beforeReadingBack) {
    if (!m_held) {
        // Made once: a second commit writes nothing.
        FirmwareWriting again;
        again.writeError.problem = FileProblem::ChangedSinceRead;
        return again;
    }
    // A fault noted by the constructor is handed over here, and nothing is written.
    FirmwareWriting writing = std::move(m_writing);
    if (writing.notWritten()) {
        m_held.reset();
        return writing;
    }
    if (m_target == "-") {
        m_held.reset();
        // Nothing is printed here: the caller receives the text and has to output it.
        writing.standardOutput = std::move(m_patched);
        return writing;
    }
    writing.writeError = m_held->write(m_patched, kFifoWait, m_backup);
    m_held.reset();
    if (writing.writeError) {
        return writing;
    }
    // The writer's hold ended with the write: the file read back is the file
    // as any program now finds it.
    if (replaced != nullptr) {
        *replaced = std::move(m_program);
    }
    // Releases the old text before the file is loaded again for the check; the swap frees the
    // memory even when the caller did not ask for the text.
    std::string().swap(m_program);
    if (beforeReadingBack) {
        beforeReadingBack();
    }
    if (m_readBack) {
        writing.check = checkWrittenFirmware(m_target, m_patched, m_limits);
    }
    return writing;
}

FirmwareWriting writeConfigurationIntoFirmware(const std::filesystem::path& target,
                                               const std::filesystem::path& firmware,
                                               ProgramSource source,
                                               const ConfigurationRange& configuration,
                                               const ReadLimits& limits,
                                               const std::optional<BackupCopy>& backup) {
    FirmwareWrite write(target, firmware, source, configuration, limits, backup);
    return write.commit();
}

FirmwareRestoring restoreFirmware(const std::filesystem::path& file, std::string_view written,
                                  std::string_view previous, const ReadLimits& limits) {
    FirmwareRestoring restoring;
    HeldFile held;
    if ((restoring.writeError = held.hold(file))) {
        return restoring;
    }
    if (!held.heldRegularFile()) {
        // Removed, or another kind of file under the name now.
        restoring.changedSinceWritten = true;
        return restoring;
    }
    const FileReading now = held.read(limits);
    // A file now above the limit is taken as changed and not as unreadable.
    if (now.error.problem == FileProblem::TooLarge) {
        restoring.changedSinceWritten = true;
        return restoring;
    }
    if ((restoring.readError = now.error)) {
        return restoring;
    }
    if (now.bytes != written) {
        restoring.changedSinceWritten = true;
        return restoring;
    }
    restoring.writeError = held.write(previous);
    // The file can also change between the read and the write. This is told as a change, like the
    // cases above, and the write error is cleared so that the caller sees one outcome.
    if (restoring.writeError.problem == FileProblem::ChangedSinceRead) {
        restoring.writeError = {};
        restoring.changedSinceWritten = true;
    }
    return restoring;
}

}  // namespace korvix
