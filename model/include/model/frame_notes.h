#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/codes.h"
#include "texts/screen_text.h"

namespace korvix {

// Whether a code shows the threshold frame: one above 250, or 00, which the
// firmware takes for no threshold at all.
bool codeNeedsWarning(int32_t code);

// What the tooltips of the inputs say while a red frame stands: one text per
// LED, empty for an LED with nothing wrong.
using LedNotes = std::array<ScreenText, kLedCount>;

// Thresholds below 1, and boxes that hold no integer, are refused: the codes
// stay as they were (none before the first calculation).
LedNotes lowThresholdNotes(const ThresholdReadings& thresholds, const std::optional<Codes>& inUse);

// Codes the firmware does not take (codeNeedsWarning), with the value each
// stands for in the unit and what to change.
LedNotes codeNotes(const Codes& codes, double factor, const ScreenText& unit);

// A peak time whose byte does not fit, or none (the box holds no integer): the
// byte that stays in use and the time it means, or that there is none yet.
ScreenText peakTimeNote(const std::optional<int32_t>& milliseconds,
                        const std::optional<int32_t>& byteInUse);

// The tooltip of a code box: the value of the unit at which the LED really
// switches with its code, the same as the threshold column of korvix-config codes.
ScreenText switchingPointNote(int led, int32_t code, double factor, const ScreenText& unit);

// A tooltip wider than this many characters is broken into lines, so that it
// reads easily and stays inside the window at every scale.
inline constexpr std::size_t kNoteLineCharacters = 45;

// The note, in the language it is shown in, broken at spaces into lines of at most that many
// characters (a word longer than a line stays whole), joined by "\n".
std::string wrappedNote(std::string_view note, std::size_t lineCharacters = kNoteLineCharacters);

}  // namespace korvix
