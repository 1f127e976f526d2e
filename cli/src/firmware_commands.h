#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "cli/arguments.h"

namespace korvix::cli {

// patch FIRMWARE.hex: writes the configuration from the options into the 48
// bytes from 0x4200 of the firmware's HEX file, to --output or standard output.
int patchFirmware(const CommandLine& line, std::ostream& out, std::ostream& err);

// read FIRMWARE.hex: prints the configuration at 0x4200 and the options that
// patch takes to write it again.
int readFirmware(const CommandLine& line, std::ostream& out, std::ostream& err);

// diff A.hex B.hex: the differences between the configurations of two
// firmware files, in the unit of --mode; 0 when they are equal, 1 when they
// differ (a UsageError, status 2, for trouble).
int diffFirmwares(const CommandLine& line, std::ostream& out, std::ostream& err);

// check FILE: validates an Intel HEX file or a saved HEX block.
int checkHexFile(const CommandLine& line, std::ostream& out, std::ostream& err);

// The whole content of a file; a UsageError naming the file when it cannot be read.
std::string readInputFile(const std::filesystem::path& file);

}  // namespace korvix::cli
