#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvix::cli {

// The words of a call become a CommandLine; the steps the commands share
// from there on are in command_steps.h.

// Bad input: one line for standard error; the tool exits with status 2 and writes nothing.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kProgramName = "korvix-config";

// The words of a call: the command, its plain arguments and its --options.
struct CommandLine {
    std::string command;
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> options;  // by long name
    bool help = false;
    bool version = false;
};

// Splits the words after the program name. An option takes its value as the
// next word or after "=" ("-o" also right after the letter); one whose value
// is optional takes it after "=" alone (none is ""). "--" ends the options
// and "-" is a plain word (standard input or output). An unknown or repeated
// option is a UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& words);

// Refuses options the command does not use and a wrong number of plain arguments.
void requireUsage(const CommandLine& line, const std::vector<std::string_view>& options,
                  std::size_t argumentCount);

// A word as messages quote it: 'x'.
std::string inQuotes(std::string_view text);

}  // namespace korvix::cli
