#include "numbers/codes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numbers/rounding.h"

namespace korvix {

int32_t eepromCode(double divisor, double factor) {
    double quotient = kCodeConstant / divisor;
    quotient = quotient / factor;
    return roundHalfEven(quotient);
}

std::optional<int32_t> effectiveThreshold(int32_t code, double factor) {
    if (code <= 0) {
        return std::nullopt;
    }
    return eepromCode(static_cast<double>(code), factor);
}

namespace {

// Every threshold at which the quotient is at most 0.5 gives the code 00; the
// smallest of them stands for it.
std::optional<int32_t> smallestThresholdForZero(double factor) {
    const auto codeAt = [factor](int64_t t) { return eepromCode(static_cast<double>(t), factor); };
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    int64_t threshold = std::clamp(static_cast<int64_t>(std::ceil(kCodeConstant / 0.5 / factor)),
                                   int64_t{1}, kLargest);
    while (threshold > 1 && codeAt(threshold - 1) == 0) {
        --threshold;
    }
    while (threshold < kLargest && codeAt(threshold) != 0) {
        ++threshold;
    }
    if (codeAt(threshold) != 0) {
        return std::nullopt;
    }
    return static_cast<int32_t>(threshold);
}

}  // namespace

std::optional<int32_t> thresholdForCode(int32_t code, double factor) {
    if (code == 0) {
        return smallestThresholdForZero(factor);
    }
    const std::optional<int32_t> standsFor = effectiveThreshold(code, factor);
    if (!standsFor) {
        return std::nullopt;
    }
    // The code falls as the threshold rises, so the thresholds that give the
    // code are one run of whole numbers; step towards it from the threshold the
    // code stands for until the code is reached or passed.
    int32_t threshold = std::max(*standsFor, int32_t{1});
    const auto codeAt = [factor](int32_t t) { return eepromCode(static_cast<double>(t), factor); };
    while (codeAt(threshold) > code) {
        ++threshold;
    }
    while (codeAt(threshold) < code && threshold > 1) {
        --threshold;
    }
    if (codeAt(threshold) != code) {
        return std::nullopt;
    }
    return threshold;
}

CodeCalculation calculateCodes(const ThresholdReadings& thresholds, double factor) {
    CodeCalculation calculation;
    for (int led = 1; led <= kLedCount; ++led) {
        const int32_t threshold = thresholds[static_cast<std::size_t>(led - 1)].value_or(0);
        if (threshold == 0) {
            calculation.fault = CodeCalculation::Fault::DivisionByZero;
        } else if (threshold < 0) {
            // A negative threshold would give a negative code, which no EEPROM
            // byte holds and which would be written with eight hex digits.
            calculation.fault = CodeCalculation::Fault::NegativeThreshold;
        }
        if (!calculation.succeeded()) {
            calculation.stoppedAtLed = led;
            return calculation;
        }
        calculation.codes[static_cast<std::size_t>(led - 1)] =
            eepromCode(static_cast<double>(threshold), factor);
    }
    return calculation;
}

std::vector<std::optional<int32_t>> chartPoints(const Codes& codes, double factor) {
    std::vector<std::optional<int32_t>> points;
    points.reserve(codes.size() + 1);
    points.push_back(effectiveThreshold(codes.front(), factor));
    for (const int32_t code : codes) {
        points.push_back(effectiveThreshold(code, factor));
    }
    return points;
}

}  // namespace korvix
