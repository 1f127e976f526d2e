#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvix::cli {

// The text printed by --help. The measurement modes with their factors, the
// filter entries, the defaults, the peak-time limit and the configuration
// range come from the calculator's tables.
std::string helpText();

struct CommandSpec;
// The text printed by "COMMAND --help": its usage, what it does and its options.
std::string commandHelpText(const CommandSpec& command);

// A number of the tables as the help writes it: the
// shortest decimal that stands for the same double ("1", "1.5", "166.6666666").
std::string numberText(double number);

// A value for the help: {name} in a text stands for it.
struct Placeholder {
    std::string_view name;
    std::string value;
};

// The text with every {name} of the values replaced by its value; other braces stay.
std::string withValues(std::string_view text, std::initializer_list<Placeholder> values);

// The default thresholds as --thresholds takes them ("500,1000,...,6000" in full).
std::string defaultThresholdsText();

}  // namespace korvix::cli
