/*
 * Builds the general help text by filling a fixed template with values from the calculator's
 * tables, so the help follows the tables when they change. Small formatters turn numbers, default
 * thresholds and the mode and filter tables into text; helpText pairs each result with a
 * placeholder name, and withValues puts them into the template in one pass. The functions share no
 * changing state and can be called in any order.
 */
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>

#include "calc/code_text.h"
#include "calc/codes.h"
#include "calc/settings.h"
#include "calc/tables.h"
#include "cli/command_line.h"
#include "cli/help.h"
#include "output/eeprom_image.h"

namespace korvix::cli {
namespace {

// Fills up with spaces on the right: "abc" at width 5 gets two. The maximum matters because resize
// would otherwise cut a text longer than the width. Width counts bytes, so columns line up for
// ASCII texts.
std::string padded(std::string_view text, std::size_t width) {
    std::string result(text);
    result.resize(std::max(width, text.size()), ' ');
    return result;
}

// One line per measurement mode: its index, description and factor, in columns.
std::string modeLines() {
    // The widest description has to be known before the first line is written, hence the two
    // passes over the table.
    std::size_t width = 0;
    for (const MeasurementMode& mode : kMeasurementModes) {
        width = std::max(width, mode.description.size());
    }
    std::string lines;
    for (std::size_t i = 0; i < kMeasurementModes.size(); ++i) {
        lines += "  " + std::to_string(i) + "  " + padded(kMeasurementModes[i].description, width) +
                 "  factor " + numberText(kMeasurementModes[i].factor) + "\n";
    }
    // The text ends in a newline of its own, and the template has another after the placeholder;
    // together they make the blank line before the next section.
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
        // The byte comes from the same filterByte that the calculator offers for an index, so the
        // list holds no second copy of the values.
        lines += "  " + std::to_string(i) + "  " + padded(kFilterEntries[i], width) + "  byte " +
                 codeText(filterByte(static_cast<int>(i))) + "\n";
    }
    return lines;
}

}  // namespace

// Without a precision, to_chars gives the shortest digits that read back as the same double,
// whatever the locale. The longest such text has 24 characters, so 32 are enough and the error
// code needs no test. No null is written; result.ptr marks the end.
std::string numberText(double number) {
    char text[32];
    const std::to_chars_result result = std::to_chars(std::begin(text), std::end(text), number);
    return std::string(text, result.ptr);
}

std::string defaultThresholdsText() {
    std::string text;
    for (const int32_t threshold : kDefaultThresholds) {
        // The text is empty only before the first threshold, so commas stand between numbers and
        // never at either end.
        text += (text.empty() ? "" : ",") + std::to_string(threshold);
    }
    return text;
}

// Goes from left to right once and does not look again at what it put in, so braces inside a value
// stay as they are. With x as 1, "a {x} b" finds the braces at 2 and 4, adds "a " and "1", goes on
// at 5, and the rest " b" is added after the loop.
std::string withValues(std::string_view text, std::initializer_list<Placeholder> values) {
    std::string result;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('{', position);
        // With no opening brace this search starts at npos and finds nothing, which is no error;
        // the test below then ends the loop.
        const std::size_t close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            break;
        }
        // The name runs to the first closing brace, so in "{a {b}" it is "a {b", and the inner
        // placeholder is not filled.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [&](const Placeholder& p) { return p.name == name; });
        result += text.substr(position, open - position);
        // An unknown name is copied with its braces, so a misspelled placeholder shows up in the
        // help instead of failing.
        result +=
            value != values.end() ? value->value : std::string(text.substr(open, close - open + 1));
        position = close + 1;
    }
    result += text.substr(std::min(position, text.size()));
    return result;
}

std::string helpText() {
    // The raw string is printed as laid out here, spaces and line breaks included. Each name in
    // braces must match an entry of the list below exactly.
    constexpr std::string_view kText = R"(Usage: korvix-config COMMAND [OPTIONS]

Computes the EEPROM configuration of the Korvix tachometer firmware, exactly as
the Korvix Calc window does.

Commands:
  codes    twelve lines, LED 1 first: LED, code, code text, and the threshold
           that code really stands for ("-" where it stands for none)
  line     the EEPROM code line (twelve codes, 00 00 00, filter, peak)
  source   the thirteen source lines for the firmware's compiler
  hex      the five-line HEX block to paste over the firmware's EEPROM records
           (a header line in windows-1251, three data records, the end record)
  patch FIRMWARE.hex
           writes the configuration into the firmware's Intel HEX file: the
           {range size} bytes at {range}, each EEPROM byte followed by 00; every
           other record stays as it was, line endings included; --output
           may name FIRMWARE.hex itself
  read FIRMWARE.hex
           prints the configuration at {range} (LED, code, code text and
           threshold as codes prints them; filter; peak time), then the
           options that make patch write it again; --mode sets the unit of
           the thresholds; the peak time is the byte times {peak step} ms
  check FILE
           validates an Intel HEX file or a saved HEX block (its header line
           is skipped) and names the line and the fault

Options:
  --thresholds T1,...,T12  the twelve LED thresholds, LED 1 first; each a
                           decimal number or hexadecimal with "$" or "0x";
                           each must be 1 or more
  --mode N                 what the thresholds are measured in (modes below)
  --filter N               the input RC filter (entries below)
  --peak MS                the peak indicator's glow/decay time in
                           milliseconds, 0 to {longest peak}
  --output FILE            source, hex, patch: write FILE instead of standard
                           output; an older FILE is replaced only once the new
                           one is complete
  --help                   this text

An option left out takes its default:
  --thresholds {thresholds}
  --mode {mode} --filter {filter} --peak {peak}

Modes (--mode N): a code is {code constant} / threshold / factor, rounded to the
nearest integer, halves to the even one
{mode lines}
Filter entries (--filter N):
{filter lines}
Lines of source and hex end in CR LF, as the window saves them. A code above
{highest code} gets a warning on standard error; hex refuses a code that does not fit in
one EEPROM byte (above FF), naming the LED.

Exit status: 0 done, 1 the output could not be written, 2 bad input (a message
on standard error, nothing written).
)";
    // Whole names are compared, so "range" and "range size" do not clash and the order of entries
    // is free. The peak step is the time of byte 1, as the time is the byte times that step.
    return withValues(kText, {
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

}  // namespace korvix::cli
