#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace korvix {

// Guards the recalculation after a threshold change: a threshold below 1 stops
// it and raises the threshold warning. A box that holds no integer passes.
class ThresholdCheck {
public:
    // Data input: the threshold of LED 1..12, or no value.
    std::function<std::optional<int32_t>(int led)> threshold;
    std::function<void()> thresholdTooLow;
    std::function<void()> thresholdsValid;

    // Reads LED 1, 2, ... and stops at the first threshold below 1; exactly one event fires.
    void check();
};

}  // namespace korvix
