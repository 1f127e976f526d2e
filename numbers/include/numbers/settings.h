#pragma once

#include <cstdint>
#include <optional>

#include "numbers/codes.h"

namespace korvix {

// The RC-filter byte of an entry of the filter list: 2^index, rounded with ties
// to even, so no entry (index -1) gives 0.
int32_t filterByte(int index);

// The entry of the filter list whose byte this is; no value for a byte that is
// none of the eight.
std::optional<int> filterIndexOfByte(int32_t byte);

// The longest peak time that still fits the settings byte: 3065 / 12 rounds to 255.
inline constexpr int32_t kLongestPeakTime = 3065;

// The peak-indicator byte of a glow/decay time in milliseconds: time / 12,
// rounded with ties to even. No value when the byte would exceed 255, or for a
// negative time, which has no meaning for the firmware.
std::optional<int32_t> peakByte(int32_t milliseconds);

// A peak time whose byte is the given one: the byte times 12 ms (peakByte maps
// it back exactly, 0 to 3060 ms).
inline int32_t peakTimeOfByte(int32_t byte) {
    return byte * 12;
}

// The configuration as the firmware receives it: the twelve codes and the two
// settings bytes. A settings byte has no value until it was first worked out.
struct FirmwareSettings {
    Codes codes{};
    std::optional<int32_t> filterByte;
    std::optional<int32_t> peakByte;

    bool operator==(const FirmwareSettings&) const = default;
};

}  // namespace korvix
