/*
 * Pulls the code, filter and peak texts from the builder's inputs, either together into one spaced
 * line or singly through the cable.
 */
#include "eeprom_line_builder.h"

#include "calc/code_calculator.h"
#include "calc/points.h"

namespace korvix {

Value SettingsCable::item(int index) const {
    if (index >= 0 && index < kLedCount) {
        // Items count from 0 and LEDs from 1, so item 11 asks for LED 12.
        return pull<Value>(m_builder.code, index + 1);
    }
    if (index == kLedCount) {
        return pull<Value>(m_builder.filter);
    }
    if (index == kLedCount + 1) {
        return pull<Value>(m_builder.peak);
    }
    return {};
}

void EepromLineBuilder::build() {
    std::string line = pull<Value>(code, 1).toString();
    for (int led = 2; led <= kLedCount; ++led) {
        line += "  ";
        line += pull<Value>(code, led).toString();
    }
    line += "  00  00  00  ";
    line += pull<Value>(filter).toString();
    line += "  ";
    line += pull<Value>(peak).toString();
    // Stored before the event, so line() already returns the new text to a listener.
    m_line = std::move(line);
    fire(lineBuilt, m_line);
}

}  // namespace korvix
