#include "firmware/firmware_writing.h"

#include <new>

#include "firmware/intel_hex.h"
#include "firmware/texts.h"

namespace korvix {

FirmwareWriting writeConfigurationIntoFirmware(const std::filesystem::path& target,
                                               const std::filesystem::path& firmware,
                                               ProgramSource source,
                                               const ConfigurationRange& configuration,
                                               const ReadLimits& limits,
                                               const std::optional<BackupCopy>& backup) {
    FirmwareWriting writing;
    HeldFile held;
    if ((writing.writeError = held.hold(target))) {
        return writing;
    }
    const bool ownProgram =
        held.heldRegularFile() && (source == ProgramSource::TargetWhenItExists ||
                                   (!firmware.empty() && held.isHeld(firmware)));
    writing.programFile = ownProgram ? target : firmware;
    if (writing.programFile.empty()) {
        writing.noProgram = true;
        return writing;
    }
    FileReading program = ownProgram ? held.read(limits) : readFirmwareFile(firmware, limits);
    if ((writing.readError = program.error)) {
        return writing;
    }
    try {
        HexReading reading = readFirmwareHex(program.bytes, kConfigurationAddresses);
        if (reading.error) {
            writing.hexError = reading.error;
            return writing;
        }
        std::string patched =
            patchIntelHex(program.bytes, reading.file, kConfigurationAddress, configuration);
        if (target == "-") {
            writing.standardOutput = std::move(patched);
            return writing;
        }
        writing.writeError = held.write(patched, kFifoWait, backup);
    } catch (const std::bad_alloc&) {
        writing.readError.problem = FileProblem::OutOfMemory;
    }
    return writing;
}

}  // namespace korvix
