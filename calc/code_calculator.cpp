/*
 * Turns the twelve thresholds into codes in two phases: calculate() first reads and converts all
 * of them into a local array, then sends that array out through events. A threshold that counts as
 * 0 or is negative ends the run in the first phase, so receivers never see a partial set of codes.
 */
#include "code_calculator.h"

#include <array>

#include "code_text.h"
#include "points.h"

namespace korvix {

const CalculationError& divisionError() {
    // The position 1:15 names the operator after the failed divisor in the
    // formula "117187.5 / %1 / %2"; users quote this text when they report it.
    static const CalculationError error{
        "String-Debug",
        "Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - 1:15"};
    return error;
}

// Threshold 1000 with factor 1 gives 117.1875, so the code is 117.
int32_t eepromCode(double divisor, double factor) {
    double quotient = kCodeConstant / divisor;
    quotient = quotient / factor;
    return roundHalfEven(quotient);
}

std::optional<int32_t> effectiveThreshold(int32_t code, double factor) {
    if (code <= 0) {
        return std::nullopt;
    }
    // The same formula inverts itself when the code takes the threshold's place: code 117 with
    // factor 1 gives 1001.6, so 1002.
    return eepromCode(static_cast<double>(code), factor);
}

void CodeCalculator::calculate() {
    std::array<int32_t, kLedCount> codes{};
    for (int led = 1; led <= kLedCount; ++led) {
        const std::optional<int32_t> t = pull<std::optional<int32_t>>(threshold, led);
        const double factor = pull<Value>(modeFactor).toReal();
        const int32_t value = t.value_or(0);
        if (value == 0) {
            fire(calculationFailed, divisionError());
            return;
        }
        if (value < 0) {
            fire(thresholdNegative, led);
            return;
        }
        codes[static_cast<std::size_t>(led - 1)] = eepromCode(static_cast<double>(value), factor);
    }

    fire(codesReady, codes[kLedCount - 1]);

    fire(seriesReset, codes[0]);
    for (int step = 0; step <= kLedCount; ++step) {
        // Step 0 repeats LED 1, so for a receiver that counts points from x 0, LED n lies at x n.
        const int32_t code = codes[static_cast<std::size_t>(step == 0 ? 0 : step - 1)];
        fire(seriesCode, code);
        fire(seriesPoint, effectiveThreshold(code, pull<Value>(modeFactor).toReal()));
    }

    for (int led = 1; led <= kLedCount; ++led) {
        fire(codeText, led, korvix::codeText(codes[static_cast<std::size_t>(led - 1)]));
    }
}

}  // namespace korvix
