#include "peak_setting.h"

#include "code_text.h"
#include "points.h"
#include "value.h"

namespace korvix {

std::optional<int32_t> peakByte(int32_t milliseconds) {
    // A negative time has no meaning for the firmware and would give an
    // eight-digit code text, so it is refused like a too-long one.
    if (milliseconds < 0) {
        return std::nullopt;
    }
    const int32_t value = roundHalfEven(static_cast<double>(milliseconds) / 12.0);
    if (value > 255) {
        return std::nullopt;
    }
    return value;
}

void PeakSetting::update() {
    const int32_t time = pull<std::optional<int32_t>>(peakTime).value_or(0);
    const std::optional<int32_t> value = peakByte(time);
    if (!value) {
        fire(peakRangeFlag, int32_t{1});
        return;
    }
    m_code = codeText(*value);
    fire(peakChanged, *m_code);
    fire(peakRangeFlag, int32_t{0});
}

}  // namespace korvix
