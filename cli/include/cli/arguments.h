#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/eeprom_image.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix::cli {

// The road of a call: the words become a CommandLine, its options the Entries
// of the window (refused here when the window would not accept them), the
// entries the FirmwareSettings of the core, and a command formats those
// settings, the core's texts of them or its EEPROM image, and writes the bytes.
// Numbers stay numbers until a command formats them.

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
// next word or after "=" ("-o" also right after the letter); "--" ends the
// options and "-" is a plain word (standard input or output). An unknown or
// repeated option is a UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& words);

// Refuses options the command does not use and a wrong number of plain arguments.
void requireUsage(const CommandLine& line, const std::vector<std::string_view>& options,
                  std::size_t argumentCount);

// What the calculator window's boxes and lists would hold, from the options.
struct Entries {
    std::array<int32_t, kLedCount> thresholds = kDefaultThresholds;
    int mode = kDefaultMode;
    int filter = kDefaultFilter;
    int32_t peakTime = kDefaultPeakTime;
};

// Reads --thresholds, --mode, --filter and --peak (defaults where absent) and
// refuses what the window would not accept: thresholds below 1, a mode or
// filter outside its list, a peak time whose byte does not fit.
Entries readEntries(const CommandLine& line);

// The factor of the entries' measurement mode.
double modeFactor(const Entries& entries);

// What the firmware receives for accepted entries: the twelve codes
// at the mode's factor, the filter byte and the peak byte.
FirmwareSettings firmwareSettings(const Entries& entries);

// The twelve lines that codes and read print, LED 1 first: the LED, the code,
// its code text and the threshold the code stands for at the factor ("-" for none).
void writeCodeLines(const Codes& codes, double factor, std::ostream& out);

// One warning line for each code above kHighestRecommendedCode.
void warnAboutHighCodes(const FirmwareSettings& settings, std::ostream& err);

// One warning line for each code 00, which the firmware takes for no threshold
// and read refuses: written into a firmware, such a code is a mistake.
void warnAboutZeroCodes(const FirmwareSettings& settings, std::ostream& err);

// The EEPROM image of the settings; refuses settings whose codes do not each
// fit in one EEPROM byte, naming the first such LED.
EepromImage requireEepromImage(const FirmwareSettings& settings);

// Writes the bytes to standard output (no --output, or "-"), or safely to the
// --output file. Returns the exit status; a name that can be no file is a UsageError.
int writeResult(const CommandLine& line, std::string_view bytes, std::ostream& out,
                std::ostream& err);

}  // namespace korvix::cli
