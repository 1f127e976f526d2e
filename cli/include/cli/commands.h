#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace korvix::cli {

// The commands that calculate from the options: codes, line, source and hex.
// Each returns the exit status or throws UsageError for bad input.
int printCodes(const CommandLine& line, std::ostream& out, std::ostream& err);
int printLine(const CommandLine& line, std::ostream& out, std::ostream& err);
int writeSource(const CommandLine& line, std::ostream& out, std::ostream& err);
int writeHex(const CommandLine& line, std::ostream& out, std::ostream& err);

// Runs the tool on the words after the program name. Exit status: 0 done,
// 1 the result could not be written, 2 bad input (nothing written).
int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
