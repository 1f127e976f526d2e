#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/files.h"
#include "firmware/eeprom_image.h"
#include "firmware/hex_errors.h"
#include "firmware/intel_hex.h"
#include "texts/screen_text.h"

// Writing a configuration into a firmware's Intel HEX file: the one sequence
// the window's "Записать в файл прошивки" and korvix-config patch share, and
// the way back to the bytes a write replaced.
//
//   FirmwareWrite write(target, opened, ProgramSource::TargetWhenItExists, range);
//   if (write.prepared().failed()) { /* say why; nothing was written */ }
//   /* show write.configurationBefore() -> write.configurationAfter() */
//   FirmwareWriting done = write.commit();   // written, then read back and checked
//
// korvix-config, which shows nothing in between, calls
// writeConfigurationIntoFirmware, the two steps at once.
namespace korvix {

// Whose program the written firmware carries.
enum class ProgramSource {
    // The given firmware's, whatever the target holds (korvix-config patch).
    Given,
    // An existing target keeps its own program; only a new name gets the
    // given firmware's (the window).
    TargetWhenItExists,
};

// What reading a written firmware back found where it is not what was written.
struct WrittenFirmwareCheck {
    // The file could not be read back, or is no sound Intel HEX text any more.
    FileError readError;
    std::optional<HexError> hexError;
    // The configuration range holds other bytes than were written (or no
    // record holds part of it): what was written, and what was read back.
    bool configurationDiffers = false;
    ConfigurationReading written;
    ConfigurationReading found;
    // A byte outside the configuration range is not the program's own.
    bool programDiffers = false;
    // The bytes read back, where they are not the bytes written: what the
    // file holds now, as far as the writer knows.
    std::optional<std::string> bytesFound;

    bool failed() const { return readError || hexError || configurationDiffers || programDiffers; }
};

// What the check found, worded once for both front ends, which put the
// file's name before it: "could not be read back (…)", "its configuration at
// 0x4200-0x422F is not the one written" … joined by "; ". Empty when it passed.
ScreenText writtenFirmwareCheckReason(const WrittenFirmwareCheck& check);

// How the write went: the first fault stops it, and nothing is written then.
// A fault of the check comes after the file was written.
struct FirmwareWriting {
    // The file whose program was read (or was to be read).
    std::filesystem::path programFile;
    FileError readError;
    // The program file is no sound Intel HEX text.
    std::optional<HexError> hexError;
    FileError writeError;
    // A new name, and no firmware was given whose program it could get.
    bool noProgram = false;
    // A target of "-": the patched text, for the caller's standard output.
    std::string standardOutput;
    // The written file read back (not standard output, a device or a FIFO).
    WrittenFirmwareCheck check;

    // Nothing was written.
    bool notWritten() const { return readError || hexError || writeError || noProgram; }
    bool failed() const { return notWritten() || check.failed(); }
};

// A write prepared and not made yet. The constructor holds the target (one
// writer at a time, until the write is made or given up), reads the program
// at this moment (the target's own content when it is the firmware to patch),
// checks that it is a sound Intel HEX text and patches only the records of
// the configuration's addresses. What it will change can then be shown; the
// target is replaced only if it is still the file read, so what is shown is
// what is written. The firmware may be empty where a new name is never
// written (the window without an opened firmware).
class FirmwareWrite {
public:
    // With a backup, an existing target's previous content is kept under its
    // name first (HeldFile::write).
    FirmwareWrite(const std::filesystem::path& target, const std::filesystem::path& firmware,
                  ProgramSource source, const ConfigurationRange& configuration,
                  const ReadLimits& limits = {}, std::optional<BackupCopy> backup = {});
    ~FirmwareWrite();
    FirmwareWrite(const FirmwareWrite&) = delete;
    FirmwareWrite& operator=(const FirmwareWrite&) = delete;

    // The faults found while preparing; after one, commit writes nothing.
    const FirmwareWriting& prepared() const { return m_writing; }
    // The target exists and is patched with its own program: its bytes are
    // replaced, and can be put back.
    bool replacesTarget() const { return m_replacesTarget; }
    // The configuration of the program read (the target's own when it is
    // replaced), and the one the target gets; no value when the preparation
    // found no sound program.
    std::optional<ConfigurationReading> configurationBefore() const;
    std::optional<ConfigurationReading> configurationAfter() const;
    // The target already holds these very bytes: a write would change nothing.
    bool changesNothing() const;
    // The bytes the write replaces (empty unless replacesTarget) and the bytes it writes.
    const std::string& replacedBytes() const { return m_program; }
    const std::string& patchedBytes() const { return m_patched; }

    // Writes the patched text into the target, unless it changed since it was
    // read, and reads the written file back through the firmware reader: its
    // configuration must be the one written and every byte outside the range
    // the program's own. Once only: a second commit writes nothing. The bytes
    // replaced are given back in `replaced` when asked for (else they are let
    // go before the file is read back). What happens between the replacement
    // and the reading back is the caller's (another program's, in the tests).
    FirmwareWriting commit(std::string* replaced = nullptr,
                           const std::function<void()>& beforeReadingBack = {});

private:
    FirmwareWriting m_writing;
    std::unique_ptr<HeldFile> m_held;
    std::filesystem::path m_target;
    ReadLimits m_limits;
    std::optional<BackupCopy> m_backup;
    bool m_replacesTarget = false;
    bool m_readBack = false;
    std::string m_program;
    std::optional<HexFile> m_programFile;
    std::string m_patched;
};

// Both steps at once: prepares the write and, unless a fault stops it, makes it.
FirmwareWriting writeConfigurationIntoFirmware(const std::filesystem::path& target,
                                               const std::filesystem::path& firmware,
                                               ProgramSource source,
                                               const ConfigurationRange& configuration,
                                               const ReadLimits& limits = {},
                                               const std::optional<BackupCopy>& backup = {});

// Reads a written firmware back and compares it with the bytes written.
WrittenFirmwareCheck checkWrittenFirmware(const std::filesystem::path& file,
                                          std::string_view written, const ReadLimits& limits = {});

// Putting back the bytes a firmware held before a write.
struct FirmwareRestoring {
    FileError readError;
    FileError writeError;
    // The file is not exactly as it was written: nothing was restored.
    bool changedSinceWritten = false;

    bool failed() const { return readError || writeError || changedSinceWritten; }
};

// Replaces the file's content with the previous bytes through the same safe
// writer, only while it holds exactly the bytes written.
FirmwareRestoring restoreFirmware(const std::filesystem::path& file, std::string_view written,
                                  std::string_view previous, const ReadLimits& limits = {});

}  // namespace korvix
