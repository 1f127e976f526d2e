#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "cli/arguments.h"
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
