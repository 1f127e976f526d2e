#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "value.h"

namespace korvix {

inline constexpr int kLedCount = 12;

// 117187.5 = 60 s/min x 1953.125: a code is 1953.125 divided by the input pulse
// frequency in hertz at the threshold, so a higher threshold gives a smaller code.
inline constexpr double kCodeConstant = 117187.5;

// The calculation error shown when a threshold reads as 0 or as no number.
struct CalculationError {
    std::string caption;
    std::string text;
};
const CalculationError& divisionError();

// One EEPROM code: 117187.5 / divisor / factor, one double division at a time,
// rounded to the nearest integer with ties to even. The divisor must not be 0.
int32_t eepromCode(double divisor, double factor);

// The threshold that a code really stands for (the chart point of that code);
// no value for a code of 0 or below.
std::optional<int32_t> effectiveThreshold(int32_t code, double factor);

// Turns the twelve LED thresholds into the twelve EEPROM codes and announces
// them: codesReady, then seriesReset and thirteen seriesCode/seriesPoint pairs
// for the chart (LED 1 twice), then the twelve code texts.
class CodeCalculator {
public:
    // Data input: the threshold of LED 1..12, or no value when its box holds no integer.
    std::function<std::optional<int32_t>(int led)> threshold;
    // Data input: the current mode factor.
    std::function<Value()> modeFactor;

    std::function<void(int32_t code12)> codesReady;
    std::function<void(int32_t code1)> seriesReset;
    std::function<void(int32_t code)> seriesCode;
    std::function<void(std::optional<int32_t> effectiveThreshold)> seriesPoint;
    std::function<void(int led, const std::string& text)> codeText;
    // A threshold read as 0 or no value: the division fails and the calculation stops.
    std::function<void(const CalculationError& error)> calculationFailed;
    // A negative threshold: the calculation stops the same way, without a message.
    std::function<void(int led)> thresholdNegative;

    // Reads the thresholds and the factor afresh and emits everything above. A
    // failing line stops the calculation: nothing is emitted and the lines after it are not read.
    void calculate();
};

}  // namespace korvix
