#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "numbers/tables.h"

namespace korvix {

// 117187.5 = 60 s/min x 1953.125: a code is 1953.125 divided by the input pulse
// frequency in hertz at the threshold, so a higher threshold gives a smaller code.
inline constexpr double kCodeConstant = 117187.5;

// The EEPROM code of LED k is eepromCode(threshold k, mode factor). The
// arithmetic is the firmware tool's: 117187.5 / divisor, then / factor, one
// double division at a time, rounded to the nearest integer with ties to even.
// The divisor must not be 0.
int32_t eepromCode(double divisor, double factor);

// The threshold that a code really stands for, as the chart plots it: the code
// put through the same formula; no value for a code of 0 or below.
std::optional<int32_t> effectiveThreshold(int32_t code, double factor);

// A whole threshold of 1 or more whose code at the factor is the given code:
// the threshold the code stands for when that one gives the code back, else the
// nearest threshold that does; for the code 0 the smallest threshold that gives
// it. No value when no threshold gives the code (a negative code, or one that
// the steps of a large factor jump over).
std::optional<int32_t> thresholdForCode(int32_t code, double factor);

// The firmware takes codes up to this one: a code above it shows the window's
// threshold frame and gets a warning from korvix-config.
inline constexpr int32_t kHighestRecommendedCode = 250;

using Codes = std::array<int32_t, kLedCount>;
// The thresholds as the window's boxes read them: no value for a box that holds no integer.
using ThresholdReadings = std::array<std::optional<int32_t>, kLedCount>;

// The twelve codes of a set of thresholds, or the LED where the calculation
// stopped. LED 1 is calculated first; the first threshold that reads as 0 or as
// no value is a division by zero, the first negative one has no code.
struct CodeCalculation {
    enum class Fault { None, DivisionByZero, NegativeThreshold };
    Codes codes{};
    Fault fault = Fault::None;
    int stoppedAtLed = 0;

    bool succeeded() const { return fault == Fault::None; }
};
CodeCalculation calculateCodes(const ThresholdReadings& thresholds, double factor);

// The thirteen points of the code chart: the threshold each code stands for,
// LED 1 first and twice (the first point lies left of the plotted range).
std::vector<std::optional<int32_t>> chartPoints(const Codes& codes, double factor);

}  // namespace korvix
