#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvix {

// The longest peak time that still fits the settings byte: 3065 / 12 rounds to 255.
inline constexpr int32_t kLongestPeakTime = 3065;

// The peak-indicator byte of a glow/decay time in milliseconds: time / 12 rounded
// with ties to even; no value when the time is negative or the byte exceeds 255.
std::optional<int32_t> peakByte(int32_t milliseconds);

// Turns the typed peak-indicator time into its settings byte (PeakCode). An
// accepted time is stored and announced, which starts a recalculation; a refused
// one only raises the range flag and keeps the previous PeakCode in use.
class PeakSetting {
public:
    // Data input: the peak time in milliseconds, no value counting as 0.
    std::function<std::optional<int32_t>()> peakTime;
    // Event: the new PeakCode, only when the time was accepted.
    std::function<void(const std::string& peakCode)> peakChanged;
    // Event: 1 when the time was refused, 0 when it was accepted.
    std::function<void(int32_t flag)> peakRangeFlag;

    void update();

    // The stored PeakCode; no value before the first accepted update.
    const std::optional<std::string>& peakCode() const { return m_code; }

private:
    std::optional<std::string> m_code;
};

}  // namespace korvix
