#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/code_calculator.h"

namespace korvix::cli {

// Bad input: one line for standard error; the tool exits with status 2 and writes nothing.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of a call: the command, its plain arguments and its --options.
struct CommandLine {
    std::string command;
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;
};

// Splits the words after the program name. Options take a value as the next
// word or after "="; an unknown or repeated option is a UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& words);

// Refuses options the command does not use and a wrong number of plain arguments.
void requireUsage(const CommandLine& line, std::initializer_list<std::string_view> options,
                  std::size_t argumentCount);

// An integer written as the window's integer boxes accept it ("500", "$1F4", "0x1f4").
int32_t readInteger(std::string_view option, std::string_view text);

// The configuration the calculator window would hold, from the options.
struct Configuration {
    std::array<int32_t, kLedCount> thresholds{};
    int mode = 0;
    int filter = 0;
    int32_t peakTime = 500;
};

// Reads --thresholds, --mode, --filter and --peak (defaults where absent) and
// refuses what the window would not accept: thresholds below 1, a mode or
// filter outside its list, a peak time whose byte does not fit.
Configuration readConfiguration(const CommandLine& line);

// Everything the calculator window shows for a configuration.
struct Outputs {
    std::array<int32_t, kLedCount> codes{};
    std::array<std::string, kLedCount> codeTexts;
    std::array<std::optional<int32_t>, kLedCount> effectiveThresholds;
    std::string eepromLine;
    std::string eepromImage;
    std::vector<std::string> sourceLines;
    std::vector<std::string> hexLines;
};

// Runs the window's own switchboard on a window without a toolkit, so the tool
// produces exactly what the window shows and saves.
Outputs compute(const Configuration& configuration);

// One warning line for each code above 250 (the window's red threshold frame).
void warnAboutHighCodes(const Outputs& outputs, std::ostream& err);

// Refuses a configuration whose codes do not each fit in one EEPROM byte, naming the LED.
void requireEncodable(const Outputs& outputs);

// Writes the bytes to standard output, or to the --output file (replaced only
// once complete). Returns the exit status.
int writeResult(const CommandLine& line, std::string_view bytes, std::ostream& out,
                std::ostream& err);

inline constexpr const char* kProgramName = "korvix-config";

}  // namespace korvix::cli
