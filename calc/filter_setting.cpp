/*
 * Derives the filter byte as a power of two from the list index pulled at each update() and keeps
 * its text: index 3 gives 8, so "08".
 */
#include "filter_setting.h"

#include <cmath>

#include "code_text.h"
#include "points.h"
#include "value.h"

namespace korvix {

const std::array<std::string_view, kFilterCount>& filterEntries() {
    static const std::array<std::string_view, kFilterCount> entries = {
        "12 msec", "24 msec", "48 msec", "0.1 sec", "0.2 sec", "0.4 sec", "0.8 sec", "1.5 sec"};
    return entries;
}

void FilterSetting::update() {
    const int index = pull<int>(filterIndex);
    m_code = codeText(roundHalfEven(std::pow(2.0, index)));
    // Stored before the event, so a receiver that calls filterCode() already gets the new text.
    fire(filterChanged, *m_code);
}

}  // namespace korvix
