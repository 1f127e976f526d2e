#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvix {

inline constexpr int kLedCount = 12;

// What the twelve thresholds are measured in: the entry of the mode list, the
// same in English for the command-line tool's help, and the mode factor, the
// number of input pulses per minute that one unit of it produces.
struct MeasurementMode {
    std::string_view entryText;
    std::string_view description;
    double factor;
};

inline constexpr int kModeCount = 9;

// The entries of the mode list, index 0 first. 166.6666666 is the firmware's
// own rounded value for 10 pulses per metre, not 500/3.
inline constexpr std::array<MeasurementMode, kModeCount> kMeasurementModes = {{
    {"об/мин (1,0 имп)", "rpm at 1.0 pulse per revolution", 1.0},
    {"об/мин (1,5 имп)", "rpm at 1.5 pulses per revolution", 1.5},
    {"об/мин (2,0 имп)", "rpm at 2.0 pulses per revolution", 2.0},
    {"об/мин (2,5 имп)", "rpm at 2.5 pulses per revolution", 2.5},
    {"об/мин (3,0 имп)", "rpm at 3.0 pulses per revolution", 3.0},
    {"об/мин (4,0 имп)", "rpm at 4.0 pulses per revolution", 4.0},
    {"Гц", "Hz", 60.0},
    {"км/ч (6 имп/метр)", "km/h at 6 pulses per metre", 100.0},
    {"км/ч (10 имп/метр)", "km/h at 10 pulses per metre", 166.6666666},
}};

inline constexpr int kFilterCount = 8;

// The entries of the RC-filter list, index 0 first; entry n stands for the
// filter byte 2^n.
inline constexpr std::array<std::string_view, kFilterCount> kFilterEntries = {
    "12 msec", "24 msec", "48 msec", "0.1 sec", "0.2 sec", "0.4 sec", "0.8 sec", "1.5 sec"};

// What the window shows at start and the command-line tool takes when an
// option is left out: thresholds 500, 1000, ... 6000, the first mode and
// filter entries and a peak time of 500 ms.
inline constexpr std::array<int32_t, kLedCount> kDefaultThresholds = {
    500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000};
inline constexpr int kDefaultMode = 0;
inline constexpr int kDefaultFilter = 0;
inline constexpr int32_t kDefaultPeakTime = 500;

}  // namespace korvix
