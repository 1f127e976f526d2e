#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/frame_notes.h"
#include "numbers/codes.h"
#include "texts/screen_text.h"

namespace korvix {

// The LED bar as the tachometer shows it at one value of the unit, with the
// codes in use: LED k is lit at and above the value at which its code really
// switches (effectiveThreshold, the value the code boxes' tooltips name). A
// code 00 is no threshold for the firmware and a threshold box that is refused
// leaves its LED unknown: both are shown as such, never guessed. The peak
// indicator is the firmware's own and is not shown.

// The colour of an LED on the bar: four green, four yellow, four red, LED 1 first.
enum class LedColour { Green, Yellow, Red };
LedColour ledColour(int led);

enum class LedState {
    Dark,         // the value is below the LED's switching point
    Lit,          // the value is at or above it
    NoThreshold,  // code 00: the firmware takes it for no threshold
    Refused,      // the LED's threshold box is refused; its code is not what the box says
};

struct BarPreview {
    int32_t value = 0;  // within 0 ... top
    // The slider's end: a tenth above the highest switching point, at least one
    // more; kPreviewTopWithoutPoints while no LED has one.
    int32_t top = 0;
    std::array<LedState, kLedCount> leds{};
    // The distinct switching points of the LEDs shown, ascending: where Page Up
    // and Page Down go.
    std::vector<int32_t> switchingPoints;
    // What is lit, in words: the slider's value for a screen reader, and the line beside the bar.
    ScreenText line;

    int litCount() const;
    // The next switching point above the value, or the top past the last one.
    int32_t pointAbove(int32_t value) const;
    // The switching point below the value, or 0 below the first one.
    int32_t pointBelow(int32_t value) const;

    bool operator==(const BarPreview&) const = default;
};

inline constexpr int32_t kPreviewTopWithoutPoints = 100;

// The bar at the value (clamped to 0 ... top) for the codes in use (none before
// the first calculation: every LED dark and no line), with the LEDs whose
// threshold is refused (a note in refusedNotes), in the unit of the factor.
BarPreview barPreview(const std::optional<Codes>& codes, const LedNotes& refusedNotes,
                      double factor, const ScreenText& unit, int32_t value);

}  // namespace korvix
