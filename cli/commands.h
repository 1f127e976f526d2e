#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace korvix::cli {

// One command of the tool: its name and what it does with a parsed call. A
// command returns the exit status or throws UsageError for bad input.
struct Command {
    const char* name;
    int (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);
};

// Runs the tool on the words after the program name. Exit status: 0 done,
// 1 the result could not be written, 2 bad input (nothing written).
int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
