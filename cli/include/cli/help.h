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

// The manual page korvix-config.1 in roff, made from the same tables; the
// build writes it with the program make_manual_page.
std::string manualPage(std::string_view version);

// The manual page korvix-calc.1 of the calculator window, made from the same
// tables (its mode and filter lists, defaults and limits, saved file names);
// written by make_manual_page too. Its Russian texts are roff escapes.
std::string calculatorManualPage(std::string_view version);

// The bash completion script of korvix-config: its commands and options, the
// numbers --mode and --filter take (from the tables), HEX files for patch, read
// and check, any file for --output. The build writes it with make_bash_completion.
std::string bashCompletion(std::string_view version);

// A number of the tables as the help and the manual page write it: the
// shortest decimal that stands for the same double ("1", "1.5", "166.6666666").
std::string numberText(double number);

// A value for the help and the manual page: {name} in a text stands for it.
struct Placeholder {
    std::string_view name;
    std::string value;
};

// The text with every {name} of the values replaced by its value; other braces stay.
std::string withValues(std::string_view text, std::initializer_list<Placeholder> values);

// The default thresholds as --thresholds takes them ("500,1000,...,6000" in full).
std::string defaultThresholdsText();

}  // namespace korvix::cli
