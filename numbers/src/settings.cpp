/*
 * Converts the filter entry and the peak time into the bytes of the settings, and a filter byte
 * back into its entry.
 */
#include "numbers/settings.h"

#include <cmath>

#include "numbers/rounding.h"

namespace korvix {

int32_t filterByte(int index) {
    return roundHalfEven(std::pow(2.0, index));
}

std::optional<int> filterIndexOfByte(int32_t byte) {
    for (int index = 0; index < kFilterCount; ++index) {
        if (byte == filterByte(index)) {
            return index;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> peakByte(int32_t milliseconds) {
    if (milliseconds < 0) {
        return std::nullopt;
    }
    const int32_t value = roundHalfEven(static_cast<double>(milliseconds) / 12.0);
    // Checked after rounding: 3065 / 12 = 255.4 passes as 255, 3066 / 12 = 255.5 goes to the even
    // 256.
    if (value > 255) {
        return std::nullopt;
    }
    return value;
}

}  // namespace korvix
