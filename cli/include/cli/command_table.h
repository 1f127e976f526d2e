#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace korvix::cli {

// An option of the tool: its long name, its one-letter form if it has one, the
// name of its value in the help, what it does ({placeholders} are filled in
// by the help from the calculator's tables), and how it takes its value.
struct OptionSpec {
    enum class Value {
        // As the next word or after "=" ("-o" also right after the letter).
        Required,
        // After "=" alone ("--backup[=CONTROL]"); its one-letter form takes none.
        Optional,
    };

    std::string_view name;
    std::string_view shortName;
    std::string_view valueName;
    std::string_view description;
    Value value = Value::Required;
};

// Every option that takes a value, in the order the help lists them.
const std::vector<OptionSpec>& optionSpecs();

// A command of the tool: its name, the files it takes if any (one word each),
// what it does, the options it uses, and the function that runs it (exit
// status, or a UsageError for bad input).
struct CommandSpec {
    std::string_view name;
    std::string_view argument;
    std::string_view description;
    std::vector<std::string_view> options;
    int (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);
    // The command's own exit statuses, as its help tells them after "Exit
    // status:"; empty for the tool's (0 done, 1 the output could not be
    // written, 2 bad input).
    std::string_view exitStatus = {};
    // The status when standard output could not be written.
    int outputFailureStatus = 1;

    // How many files it takes: the words of its argument.
    std::size_t argumentCount() const;
};

// Every command, in the order the help lists them.
const std::vector<CommandSpec>& commandSpecs();

// The command of that name; none for an unknown name.
const CommandSpec* findCommand(std::string_view name);

}  // namespace korvix::cli
