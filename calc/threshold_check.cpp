/*
 * Pulls the thresholds in LED order and reports one verdict for the whole set: too low or valid.
 */
#include "threshold_check.h"

#include "code_calculator.h"
#include "points.h"

namespace korvix {

void ThresholdCheck::check() {
    for (int led = 1; led <= kLedCount; ++led) {
        const auto value = pull<std::optional<int32_t>>(threshold, led);
        // An empty value passes here; CodeCalculator::calculate() counts it as 0 and reports the
        // failure.
        if (value && *value < 1) {
            fire(thresholdTooLow);
            return;
        }
    }
    fire(thresholdsValid);
}

}  // namespace korvix
