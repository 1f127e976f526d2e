/*
 * Holds the fixed mode table and the factor last taken from it; select() pulls the index and
 * stores the factor before the event fires, so a receiver reading modeFactor() gets the new one.
 */
#include "mode_table.h"

#include "points.h"

namespace korvix {

const std::array<MeasurementMode, kModeCount>& measurementModes() {
    // The factor 100 for km/h at 6 pulses per metre: 1 km/h is 1000 / 60 metres a minute, times 6.
    static const std::array<MeasurementMode, kModeCount> modes = {{
        {"об/мин (1,0 имп)", Value(int32_t{1})},
        {"об/мин (1,5 имп)", Value(1.5)},
        {"об/мин (2,0 имп)", Value(int32_t{2})},
        {"об/мин (2,5 имп)", Value(2.5)},
        {"об/мин (3,0 имп)", Value(int32_t{3})},
        {"об/мин (4,0 имп)", Value(int32_t{4})},
        {"Гц", Value(int32_t{60})},
        {"км/ч (6 имп/метр)", Value(100.0)},
        {"км/ч (10 имп/метр)", Value(166.6666666)},
    }};
    return modes;
}

void ModeTable::select() {
    const int index = pull<int>(modeIndex);
    if (index < 0 || index >= kModeCount) {
        return;
    }
    m_factor = measurementModes()[static_cast<std::size_t>(index)].factor;
    fire(modeFactorChanged, m_factor);
}

}  // namespace korvix
