#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "texts/screen_text.h"

namespace korvix {

inline constexpr int kLedCount = 12;

// What the twelve thresholds are measured in: the entry of the mode list (in
// source words, shown in the user's language), the unit as the command-line
// tool's help describes it, and the mode factor, the number of input pulses per
// minute that one unit of it produces.
struct MeasurementMode {
    MarkedWords entryText;
    std::string_view description;
    // The unit a value is written with ("5859 rpm"), the same in every language.
    std::string_view unit;
    double factor;
};

inline constexpr int kModeCount = 9;

// The translation context of the mode list's entries, as marked below.
inline constexpr MarkedWords kModeEntryContext = "Units";

// The entries of the mode list, index 0 first. 166.6666666 is the firmware's
// own rounded value for 10 pulses per metre, not 500/3.
inline constexpr std::array<MeasurementMode, kModeCount> kMeasurementModes = {{
    {KORVIX_TR_NOOP("Units", "rpm (1.0 pulse/rev)"), "rpm at 1.0 pulse per revolution", "rpm", 1.0},
    {KORVIX_TR_NOOP("Units", "rpm (1.5 pulses/rev)"), "rpm at 1.5 pulses per revolution", "rpm",
     1.5},
    {KORVIX_TR_NOOP("Units", "rpm (2.0 pulses/rev)"), "rpm at 2.0 pulses per revolution", "rpm",
     2.0},
    {KORVIX_TR_NOOP("Units", "rpm (2.5 pulses/rev)"), "rpm at 2.5 pulses per revolution", "rpm",
     2.5},
    {KORVIX_TR_NOOP("Units", "rpm (3.0 pulses/rev)"), "rpm at 3.0 pulses per revolution", "rpm",
     3.0},
    {KORVIX_TR_NOOP("Units", "rpm (4.0 pulses/rev)"), "rpm at 4.0 pulses per revolution", "rpm",
     4.0},
    {KORVIX_TR_NOOP("Units", "Hz"), "Hz", "Hz", 60.0},
    {KORVIX_TR_NOOP("Units", "km/h (6 pulses/m)"), "km/h at 6 pulses per metre", "km/h", 100.0},
    {KORVIX_TR_NOOP("Units", "km/h (10 pulses/m)"), "km/h at 10 pulses per metre", "km/h",
     166.6666666},
}};

// The entry of the mode list as the screen shows it, in the user's language.
inline ScreenText modeEntryWords(int modeIndex) {
    return ScreenText::words(kModeEntryContext,
                             kMeasurementModes[static_cast<std::size_t>(modeIndex)].entryText);
}

inline constexpr int kFilterCount = 8;

// The entries of the RC-filter list, index 0 first; entry n stands for the
// filter byte 2^n. The tool writes them as they stand; the window's list
// shows them in the user's language.
inline constexpr MarkedWords kFilterEntryContext = "Filters";
inline constexpr std::array<MarkedWords, kFilterCount> kFilterEntries = {
    KORVIX_TR_NOOP("Filters", "12 msec"), KORVIX_TR_NOOP("Filters", "24 msec"),
    KORVIX_TR_NOOP("Filters", "48 msec"), KORVIX_TR_NOOP("Filters", "0.1 sec"),
    KORVIX_TR_NOOP("Filters", "0.2 sec"), KORVIX_TR_NOOP("Filters", "0.4 sec"),
    KORVIX_TR_NOOP("Filters", "0.8 sec"), KORVIX_TR_NOOP("Filters", "1.5 sec")};

// What the window shows at start and the command-line tool takes when an
// option is left out: thresholds 500, 1000, ... 6000, the first mode and
// filter entries and a peak time of 500 ms.
inline constexpr std::array<int32_t, kLedCount> kDefaultThresholds = {
    500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000};
inline constexpr int kDefaultMode = 0;
inline constexpr int kDefaultFilter = 0;
inline constexpr int32_t kDefaultPeakTime = 500;

}  // namespace korvix
