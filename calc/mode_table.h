#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "value.h"

namespace korvix {

// What the twelve thresholds are measured in: one entry of the mode list and
// the number of input pulses per minute that one unit of it produces.
struct MeasurementMode {
    std::string_view entryText;
    Value factor;
};

inline constexpr int kModeCount = 9;

// The entries of the mode list, index 0 first. 166.6666666 is the firmware's
// own rounded value for 10 pulses per metre, not 500/3.
const std::array<MeasurementMode, kModeCount>& measurementModes();

// Turns the chosen entry of the mode list into the mode factor, keeps it for the
// code calculation and announces it, which starts a recalculation.
class ModeTable {
public:
    // Data input: the current entry index of the mode list, -1 when none.
    std::function<int()> modeIndex;
    // Event: a factor was taken from the table (even when it did not change).
    std::function<void(const Value& factor)> modeFactorChanged;

    // Reads the entry index and takes its factor; an index outside the table changes nothing.
    void select();

    // The current factor: 1 until the first selection.
    const Value& modeFactor() const { return m_factor; }

private:
    Value m_factor{int32_t{1}};
};

}  // namespace korvix
