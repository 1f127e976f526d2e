// Prints what the build makes korvix-config's manual page and bash completion
// from, so that both follow its help and its command table:
//   --help        the tool's help, then every command's own, as help2man reads them
//   --version     the tool's version line
//   --completion  the word lists of the bash completion, as a bash function
// It runs on the build machine; a cross build has none.
#include <algorithm>
#include <cstddef>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/backup_options.h"
#include "cli/command_table.h"
#include "cli/commands.h"
#include "json_output.h"
#include "numbers/tables.h"

namespace {

using korvix::cli::CommandSpec;
using korvix::cli::commandSpecs;

std::string toolOutput(const std::vector<std::string>& words) {
    std::ostringstream out;
    std::ostringstream err;
    korvix::cli::runTool(words, out, err);
    return out.str();
}

// The paragraphs of a text, without the blank lines between them.
std::vector<std::string> paragraphsOf(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find("\n\n", start), text.size());
        paragraphs.push_back(text.substr(start, end - start));
        start = text.find_first_not_of('\n', end);
    }
    return paragraphs;
}

constexpr std::string_view kUsage = "Usage: ";
constexpr std::string_view kOptions = "Options:\n";

bool contains(const std::vector<std::string>& paragraphs, const std::string& paragraph) {
    return std::find(paragraphs.begin(), paragraphs.end(), paragraph) != paragraphs.end();
}

// help2man takes the synopsis from the "Usage:" line and the "or:" lines after
// it, starts a section at a line "*Name*" and a sub-section at a line ending in
// ":" whose next line is indented. So every command's usage joins the
// synopsis, and each command's help becomes a sub-section of COMMANDS in place
// of the tool's list of commands: its description indented, its options
// without their heading (which would start the OPTIONS section again), and
// without the paragraphs that the tool's help has already.
void printManualPageInput() {
    std::vector<std::string> help = paragraphsOf(toolOutput({"--help"}));
    std::vector<std::vector<std::string>> commandHelps;
    for (const CommandSpec& command : commandSpecs()) {
        commandHelps.push_back(paragraphsOf(toolOutput({std::string(command.name), "--help"})));
    }
    // "Usage: korvix-config COMMAND ...", the lines below it aligned with the program.
    std::istringstream usageLines(help.front());
    std::string usage;
    std::getline(usageLines, usage);
    for (const std::vector<std::string>& own : commandHelps) {
        usage += "\n  or:  " + own.front().substr(kUsage.size());
    }
    for (std::string line; std::getline(usageLines, line);) {
        usage += "\n  or:  " + line.substr(line.find_first_not_of(' '));
    }
    help.front() = usage;
    for (const std::string& paragraph : help) {
        // The list of commands: COMMANDS has each with its own help.
        if (!paragraph.starts_with("Commands:\n")) {
            std::cout << paragraph << "\n\n";
        }
    }
    std::cout << "*Commands*\n\n";
    for (const std::vector<std::string>& own : commandHelps) {
        std::cout << own[0].substr(kUsage.size()) << ":\n";
        std::istringstream description(own[1]);
        for (std::string line; std::getline(description, line);) {
            std::cout << "  " << line << "\n";
        }
        for (std::size_t i = 2; i < own.size(); ++i) {
            if (!contains(help, own[i])) {
                std::cout << "\n"
                          << (own[i].starts_with(kOptions) ? own[i].substr(kOptions.size())
                                                           : own[i])
                          << "\n";
            }
        }
        std::cout << "\n";
    }
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string text;
    for (const std::string_view word : words) {
        text += (text.empty() ? "" : " ") + std::string(word);
    }
    return text;
}

// "0 1 2 ... count-1": the numbers a list option takes.
std::string indexWords(std::size_t count) {
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        words += (words.empty() ? "" : " ") + std::to_string(i);
    }
    return words;
}

// The options named as the user may type them: short forms too.
std::string optionWords(const std::vector<std::string_view>& names) {
    std::vector<std::string_view> words;
    for (const korvix::cli::OptionSpec& option : korvix::cli::optionSpecs()) {
        if (std::find(names.begin(), names.end(), option.name) != names.end()) {
            words.push_back(option.name);
            if (!option.shortName.empty()) {
                words.push_back(option.shortName);
            }
        }
    }
    return joined(words);
}

void printCompletionWords() {
    std::vector<std::string_view> commands;
    std::vector<std::string_view> allOptions;
    // The options whose value may be the next word.
    std::vector<std::string_view> valued;
    std::vector<std::string_view> controls;
    for (const CommandSpec& command : commandSpecs()) {
        commands.push_back(command.name);
    }
    for (const korvix::cli::OptionSpec& option : korvix::cli::optionSpecs()) {
        allOptions.push_back(option.name);
        if (option.value == korvix::cli::OptionSpec::Value::Required) {
            valued.push_back(option.name);
        }
    }
    for (const korvix::cli::ControlWord& control : korvix::cli::backupControlWords()) {
        controls.push_back(control.word);
    }
    std::cout << "# The words of korvix-config, written at build time from its command table:\n"
                 "# sets commands, valued (the options that take the next word as their value),\n"
                 "# modes, filters, formats, controls (of --backup), and options: those of the\n"
                 "# command named, or all before one.\n"
                 "_korvix_config_words()\n{\n"
              << "    commands=\"" << joined(commands) << "\"\n"
              << "    valued=\"" << optionWords(valued) << "\"\n"
              << "    modes=\"" << indexWords(korvix::kMeasurementModes.size()) << "\"\n"
              << "    filters=\"" << indexWords(korvix::kFilterEntries.size()) << "\"\n"
              << "    formats=\"" << korvix::cli::kTextFormat << ' ' << korvix::cli::kJsonFormat
              << "\"\n"
              << "    controls=\"" << joined(controls) << "\"\n"
              << "    case ${1-} in\n";
    for (const CommandSpec& command : commandSpecs()) {
        std::cout << "        " << command.name << ") options=\"" << optionWords(command.options)
                  << " --help\" ;;\n";
    }
    std::cout << "        *) options=\"" << optionWords(allOptions) << " --help --version\" ;;\n"
              << "    esac\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "--help") {
        printManualPageInput();
    } else if (what == "--version") {
        std::cout << toolOutput({"--version"});
    } else if (what == "--completion") {
        printCompletionWords();
    } else {
        std::cerr << "usage: documentation_source --help|--version|--completion\n";
        return 2;
    }
    return 0;
}
