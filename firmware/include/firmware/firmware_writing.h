#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/files.h"
#include "firmware/eeprom_image.h"
#include "firmware/hex_errors.h"

// Writing a configuration into a firmware's Intel HEX file: the one sequence
// the window's "Записать в файл прошивки" and korvix-config patch share.
namespace korvix {

// Whose program the written firmware carries.
enum class ProgramSource {
    // The given firmware's, whatever the target holds (korvix-config patch).
    Given,
    // An existing target keeps its own program; only a new name gets the
    // given firmware's (the window).
    TargetWhenItExists,
};

// How the write went: the first fault stops it, and nothing is written then.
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

    bool failed() const { return readError || hexError || writeError || noProgram; }
};

// Holds the target (one writer at a time), reads the program at this moment
// (the target's own content when it is the firmware to patch), checks that
// it is a sound Intel HEX text, changes only the records of the
// configuration's addresses, and replaces the target, unless it changed
// since it was read. The firmware may be empty where a new name is never
// written (the window without an opened firmware). With a backup, an existing
// target's previous content is kept under its name first (HeldFile::write).
FirmwareWriting writeConfigurationIntoFirmware(const std::filesystem::path& target,
                                               const std::filesystem::path& firmware,
                                               ProgramSource source,
                                               const ConfigurationRange& configuration,
                                               const ReadLimits& limits = {},
                                               const std::optional<BackupCopy>& backup = {});

}  // namespace korvix
