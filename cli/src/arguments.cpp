/*
 * Turns the words of a call into a CommandLine and checks it against what a command accepts.
 * parseCommandLine looks options up in the table of optionSpecs and stores them by long name;
 * requireUsage then compares those names and the number of arguments with the command's own. Both
 * report bad input by throwing UsageError.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "cli/command_table.h"

namespace korvix::cli {

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    const auto plainWord = [&line](const std::string& word) {
        if (line.command.empty()) {
            line.command = word;
        } else {
            line.arguments.push_back(word);
        }
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // After "--" every word is a command or a file name, even one that starts with "-".
        if (optionsEnded || !word.starts_with("-") || word == "-") {
            plainWord(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // Only noted here: parsing goes on, so a faulty word after it is still refused.
        if (word == "--help" || word == "-h") {
            line.help = true;
            continue;
        }
        if (word == "--version") {
            line.version = true;
            continue;
        }
        // "--name value", "--name=value", "-o value" or "-ovalue".
        const bool isShort = !word.starts_with("--");
        // For a long option without "=", nameEnd is npos: substr then takes the whole word, and
        // nameEnd < word.size() is false, meaning no attached value. "--mode=1" gives 6 and the
        // value "1".
        const std::size_t nameEnd = isShort ? 2 : word.find('=');
        const std::string name = word.substr(0, nameEnd);
        const auto& options = optionSpecs();
        const auto option = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) {
            return isShort ? o.shortName == name : o.name == name;
        });
        if (option == options.end()) {
            throw UsageError("unknown option " + inQuotes(name) + " (see --help)");
        }
        const std::string longName(option->name);
        std::string value;
        if (option->value == OptionSpec::Value::Optional) {
            // "--backup" or "--backup=CONTROL"; "-b" alone.
            if (isShort && word.size() > name.size()) {
                throw UsageError("unknown option " + inQuotes(word) + " (see --help)");
            }
            if (nameEnd < word.size()) {
                value = word.substr(nameEnd + 1);
            }
        } else if (nameEnd < word.size()) {
            // A long option skips its "="; a short one has none to skip, so "-o=x" gives "=x".
            value = word.substr(isShort ? nameEnd : nameEnd + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, even one that starts with "-", and
            // ++i keeps the loop from reading it again.
            value = words[++i];
        } else {
            throw UsageError("option " + longName + " needs a value");
        }
        // emplace keeps the first value and reports the clash; the short and long forms of an
        // option share one key, so mixing them counts as twice.
        if (!line.options.emplace(longName, value).second) {
            throw UsageError("option " + longName + " is given twice");
        }
    }
    return line;
}

void requireUsage(const CommandLine& line, const std::vector<std::string_view>& options,
                  std::size_t argumentCount) {
    for (const auto& [name, value] : line.options) {
        if (std::find(options.begin(), options.end(), name) == options.end()) {
            throw UsageError("option " + name + " is not used by the command " + line.command);
        }
    }
    if (line.arguments.size() > argumentCount) {
        throw UsageError("unexpected argument " + inQuotes(line.arguments[argumentCount]));
    }
    if (line.arguments.size() < argumentCount) {
        // A count of 0 cannot get here, so the wording covers one file or two.
        throw UsageError("the command " + line.command +
                         (argumentCount == 1 ? " needs a file name" : " needs two file names"));
    }
}

}  // namespace korvix::cli
