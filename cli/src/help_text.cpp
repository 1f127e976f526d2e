/*
 * Builds the usage texts of korvix-config, one for the whole tool and one for a single command,
 * out of the command and option tables and the calculator's own tables. Texts are templates with
 * names in braces: filledIn puts in the numbers and lists from the tables, and wrapped then breaks
 * descriptions into indented lines. helpText and commandHelpText join the finished pieces, so an
 * entry is filled and wrapped before it goes into the larger text. Nothing is kept between calls;
 * each call computes its text anew.
 */
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/command_table.h"
#include "cli/help.h"
#include "firmware/eeprom_image.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix::cli {
namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text);
    // The larger of the two sizes is taken because resize alone would cut a text that is longer
    // than the column.
    result.resize(std::max(width, text.size()), ' ');
    return result;
}

// One line per measurement mode: its index, description and factor, in columns.
std::string modeLines() {
    // The widest description has to be known before the first line is written, so the table is
    // walked twice.
    std::size_t width = 0;
    for (const MeasurementMode& mode : kMeasurementModes) {
        width = std::max(width, mode.description.size());
    }
    std::string lines;
    for (std::size_t i = 0; i < kMeasurementModes.size(); ++i) {
        lines += "  " + std::to_string(i) + "  " + padded(kMeasurementModes[i].description, width) +
                 "  factor " + numberText(kMeasurementModes[i].factor) + "\n";
    }
    return lines;
}

// One line per filter entry: its index, the entry and the filter byte it gives.
std::string filterLines() {
    std::size_t width = 0;
    for (const std::string_view entry : kFilterEntries) {
        width = std::max(width, entry.size());
    }
    std::string lines;
    for (std::size_t i = 0; i < kFilterEntries.size(); ++i) {
        lines += "  " + std::to_string(i) + "  " + padded(kFilterEntries[i], width) + "  byte " +
                 codeText(filterByte(static_cast<int>(i))) + "\n";
    }
    return lines;
}

}  // namespace

// Without a precision, to_chars gives the shortest digits that read back as the same double,
// whatever the locale: 60.0 becomes "60" and 0.5 stays "0.5". That takes at most 24 characters, so
// 32 are enough. The function stands outside the unnamed namespace because the manual page uses it
// too.
std::string numberText(double number) {
    char text[32];
    const std::to_chars_result result = std::to_chars(std::begin(text), std::end(text), number);
    // to_chars writes no terminating zero, so the end it returns sets the length.
    return std::string(text, result.ptr);
}

namespace {

// A value for the help: {name} in a text stands for it.
struct Placeholder {
    std::string_view name;
    std::string value;
};

// The default thresholds as --thresholds takes them ("500,1000,...,6000" in full).
std::string defaultThresholdsText() {
    std::string text;
    for (const int32_t threshold : kDefaultThresholds) {
        // Only the first number finds the text still empty, so commas stand between the numbers
        // and not at either end.
        text += (text.empty() ? "" : ",") + std::to_string(threshold);
    }
    return text;
}

// The text with every {name} of the values replaced by its value; other braces stay.
std::string withValues(std::string_view text, std::initializer_list<Placeholder> values) {
    std::string result;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('{', position);
        const std::size_t close = text.find('}', open);
        // A search from npos finds nothing, so this ends the loop both for a text without another
        // opening brace and for a brace that is never closed. What is left is copied after the
        // loop.
        if (open == std::string_view::npos || close == std::string_view::npos) {
            break;
        }
        // The name runs to the first closing brace and is compared whole: {mode} and {mode lines}
        // are different names, and in "{a {b}" the name is "a {b", so the inner one is not
        // replaced.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const Placeholder& p) { return p.name == name; });
        result += text.substr(position, open - position);
        result +=
            value != values.end() ? value->value : std::string(text.substr(open, close - open + 1));
        // The search goes on in the original text, so braces inside an inserted value are not
        // looked at again. In "a {x} b" the braces are at 2 and 4, and position becomes 5.
        position = close + 1;
    }
    result += text.substr(std::min(position, text.size()));
    return result;
}

// The values that texts of the help name in braces, from the calculator's tables.
std::string filledIn(std::string_view text) {
    // Each value is computed at every call, whether or not the text names it. A name missing here
    // keeps its braces, which helpText relies on for the sections it puts in itself.
    return withValues(text, {
                                {"range size", std::to_string(kConfigurationRangeSize)},
                                {"range", configurationRangeText()},
                                {"peak step", std::to_string(peakTimeOfByte(1))},
                                {"longest peak", std::to_string(kLongestPeakTime)},
                                {"thresholds", defaultThresholdsText()},
                                {"mode", std::to_string(kDefaultMode)},
                                {"filter", std::to_string(kDefaultFilter)},
                                {"peak", std::to_string(kDefaultPeakTime)},
                                {"code constant", numberText(kCodeConstant)},
                                {"mode lines", modeLines()},
                                {"filter lines", filterLines()},
                                {"highest code", std::to_string(kHighestRecommendedCode)},
                            });
}

constexpr std::size_t kLineWidth = 79;

// The text's words in lines of at most 79 characters, each line after the
// first indented to the column where the first one continues.
std::string wrapped(std::string_view text, std::size_t firstColumn, std::size_t indent) {
    std::string result;
    std::size_t column = firstColumn;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last word has no space after it, so it ends at the text's size; start then passes
        // the size and the loop ends. Only spaces part words: a newline inside the text would not
        // reset the column.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // A column beyond the indent means that the line already holds a word. From column 75 a
        // word of three letters still fits, as 75 + 1 + 3 is 79, and one of four goes to the next
        // line. A word placed at the indent itself skips this test, so one too long for a line is
        // neither cut nor moved.
        if (column > indent && column + 1 + word.size() > kLineWidth) {
            result += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            result += ' ';
            ++column;
        }
        result += word;
        column += word.size();
        start = end + 1;
    }
    return result + "\n";
}

// "  codes    what it does", or the name with its file on a line of its own.
std::string commandEntry(const CommandSpec& command) {
    constexpr std::size_t kIndent = 11;
    std::string head = "  " + std::string(command.name);
    if (!command.argument.empty()) {
        // The values go in before the wrapping, because a name such as {range size} holds a space
        // where the line could be broken, and because its length is not that of its value.
        return head + " " + std::string(command.argument) + "\n" + std::string(kIndent, ' ') +
               wrapped(filledIn(command.description), kIndent, kIndent);
    }
    // A name without an argument may have at most eight letters: after the two leading spaces that
    // leaves one space before the description, and resize cuts whatever passes the indent. "codes"
    // takes 7 columns and gets 4 spaces.
    head.resize(kIndent, ' ');
    return head + wrapped(filledIn(command.description), kIndent, kIndent);
}

// The commands that use an option, when not most of them do ("source, hex, patch: ").
std::string usersOf(std::string_view option) {
    std::string users;
    std::size_t count = 0;
    for (const CommandSpec& command : commandSpecs()) {
        if (std::find(command.options.begin(), command.options.end(), option) !=
            command.options.end()) {
            users += (users.empty() ? "" : ", ") + std::string(command.name);
            ++count;
        }
    }
    // An option that four or more commands take gets no list in front of its description.
    return count <= 3 ? users + ": " : std::string();
}

// "  --mode N     what it does" for every option of the list, then --help.
std::string optionEntries(const std::vector<std::string_view>& names, bool withUsers,
                          std::string_view helpMeaning) {
    constexpr std::size_t kIndent = 27;
    std::string entries;
    const auto entry = [&](std::string head, const std::string& description) {
        // A head of up to 25 characters leaves at least two spaces before the description; from 26
        // on, the description starts on the next line.
        if (head.size() + 2 > kIndent) {
            entries += head + "\n" + std::string(kIndent, ' ');
        } else {
            head.resize(kIndent, ' ');
            entries += head;
        }
        entries += wrapped(description, kIndent, kIndent);
    };
    // The entries come in the order of the option table, not of names, and a name that the table
    // lacks gives no entry.
    for (const OptionSpec& option : optionSpecs()) {
        if (std::find(names.begin(), names.end(), option.name) == names.end()) {
            continue;
        }
        std::string head = "  ";
        if (!option.shortName.empty()) {
            head += std::string(option.shortName) + ", ";
        }
        // An optional value is shown joined by "=" and in brackets, as in --name[=VALUE], any
        // other one after a space.
        head += std::string(option.name) + (option.value == OptionSpec::Value::Optional
                                                ? "[=" + std::string(option.valueName) + "]"
                                                : " " + std::string(option.valueName));
        entry(head,
              (withUsers ? usersOf(option.name) : std::string()) + filledIn(option.description));
    }
    // This entry does not depend on names, so even a command without options lists it.
    entry("  --help", std::string(helpMeaning));
    return entries;
}

// No newline follows {mode lines}, as each line that modeLines writes already ends in one.
constexpr std::string_view kModes =
    "Modes (--mode N): a code is {code constant} / threshold / factor, rounded to the\n"
    "nearest integer, halves to the even one\n"
    "{mode lines}";
// From here on this name means the help's template and hides the calculator's table that
// filterLines walks, so code in this file that needs the table has to stand above this line or
// qualify the name.
constexpr std::string_view kFilterEntries =
    "Filter entries (--filter N):\n"
    "{filter lines}";

bool uses(const CommandSpec& command, std::string_view option) {
    return std::find(command.options.begin(), command.options.end(), option) !=
           command.options.end();
}

// A description as a sentence of its own: the first letter in capitals.
std::string sentence(std::string text) {
    // Only a to z are changed, without asking the locale; a text that starts with a digit, a dash
    // or a non-ASCII letter stays as it is.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

constexpr std::string_view kExitStatus =
    "Exit status: 0 done, 1 the output could not be written, 2 bad input (a message\n"
    "on standard error, nothing written).\n";

// A command's own exit statuses, after the same words as the tool's.
std::string ownExitStatus(const CommandSpec& command) {
    return wrapped(filledIn("Exit status: " + std::string(command.exitStatus) + "."), 0, 0);
}

// The tool's exit statuses, and those of each command that has its own.
std::string toolExitStatus() {
    std::string text(kExitStatus);
    for (const CommandSpec& command : commandSpecs()) {
        if (!command.exitStatus.empty()) {
            text += wrapped(filledIn("Exit status of " + std::string(command.name) + ": " +
                                     std::string(command.exitStatus) + "."),
                            0, 0);
        }
    }
    return text;
}

}  // namespace

std::string helpText() {
    std::string commands;
    std::vector<std::string_view> options;
    for (const CommandSpec& command : commandSpecs()) {
        commands += commandEntry(command);
    }
    for (const OptionSpec& option : optionSpecs()) {
        options.push_back(option.name);
    }
    // The value of {commands} ends in a newline, so the line break after it makes the blank line
    // before "Options:". {options} has no break after it, so that --version follows directly as
    // the next entry.
    constexpr std::string_view kText = R"(Usage: korvix-config COMMAND [OPTIONS] [--] [FILE]
       korvix-config COMMAND --help
       korvix-config --version

Computes the EEPROM configuration of the Korvix tachometer firmware, exactly as
the Korvix Calc window does.

Commands:
{commands}
Options:
{options}  --version                the version of the tool
  --                       ends the options: every later word is a file name
                           (a file name "-" is standard input or output)

An option left out takes its default:
  --thresholds {thresholds}
  --mode {mode} --filter {filter} --peak {peak}

{modes}
{filter entries}
Lines of source and hex end in CR LF, as the window saves them. A code above
{highest code} gets a warning on standard error; hex refuses a code that does not fit in
one EEPROM byte (above FF), naming the LED.

)";
    // filledIn knows none of the four names given here and leaves them for this second pass. A
    // value of the same name added there would be put in first and shut out the section.
    return withValues(filledIn(kText), {{"commands", commands},
                                        {"modes", filledIn(kModes)},
                                        {"filter entries", filledIn(kFilterEntries)},
                                        {"options", optionEntries(options, true,
                                                                  "this text; after a command, "
                                                                  "that command's own")}}) +
           toolExitStatus();
}

std::string commandHelpText(const CommandSpec& command) {
    std::string text = "Usage: korvix-config " + std::string(command.name);
    if (!command.argument.empty()) {
        text += " " + std::string(command.argument);
    }
    text += command.options.empty() ? "\n\n" : " [OPTIONS]\n\n";
    text += wrapped(sentence(filledIn(command.description)), 0, 0);
    text += "\nOptions:\n" + optionEntries(command.options, false, "this text");
    std::string defaults;
    // The option without its two dashes is the name of its default in filledIn: "--peak" adds "
    // --peak {peak}", which becomes the number below. An option added to this list needs a value
    // of that name there.
    for (const std::string_view option : {"--thresholds", "--mode", "--filter", "--peak"}) {
        if (uses(command, option)) {
            defaults += " " + std::string(option) + " {" + std::string(option.substr(2)) + "}";
        }
    }
    if (!defaults.empty()) {
        text += "\n" +
                wrapped(filledIn("An option left out takes its default:" + defaults + "."), 0, 0);
    }
    if (uses(command, "--mode")) {
        text += "\n" + filledIn(kModes);
    }
    if (uses(command, "--filter")) {
        text += "\n" + filledIn(kFilterEntries);
    }
    // A command with exit statuses of its own shows them in place of the general ones, not in
    // addition.
    return text + "\n" +
           (command.exitStatus.empty() ? std::string(kExitStatus) : ownExitStatus(command));
}

}  // namespace korvix::cli
