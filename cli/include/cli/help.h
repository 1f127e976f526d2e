#pragma once

#include <string>

namespace korvix::cli {

// The text printed by --help. The measurement modes with their factors, the
// filter entries, the defaults, the peak-time limit and the configuration
// range come from the calculator's tables.
std::string helpText();

struct CommandSpec;
// The text printed by "COMMAND --help": its usage, what it does and its options.
std::string commandHelpText(const CommandSpec& command);

// A number of the tables as the help writes it: the shortest decimal that
// stands for the same double ("1", "1.5", "166.6666666").
std::string numberText(double number);

}  // namespace korvix::cli
