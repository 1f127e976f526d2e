#pragma once

#include <functional>
#include <string>

#include "calc/value.h"

namespace korvix {

class EepromLineBuilder;

// The fourteen setting texts from which the EEPROM image is built: items 0-11
// are the code texts of LED 1-12, item 12 the FilterCode, item 13 the PeakCode.
// It copies nothing: every request is passed on to the current source.
class SettingsCable {
public:
    explicit SettingsCable(const EepromLineBuilder& builder) : m_builder(builder) {}

    // The item's current value; no value for an index outside 0-13.
    Value item(int index) const;

private:
    const EepromLineBuilder& m_builder;
};

// Builds the EEPROM code line: the twelve code texts, three zero bytes, the
// filter and the peak byte, separated by two blanks
// ("EA  75  ...  14  00  00  00  01  2A").
class EepromLineBuilder {
public:
    EepromLineBuilder() : m_cable(*this) {}
    EepromLineBuilder(const EepromLineBuilder&) = delete;
    EepromLineBuilder& operator=(const EepromLineBuilder&) = delete;

    // Data inputs: the code text of LED 1..12, the FilterCode and the PeakCode.
    std::function<Value(int led)> code;
    std::function<Value()> filter;
    std::function<Value()> peak;
    // Event: the line just built.
    std::function<void(const std::string& line)> lineBuilt;

    // Reads codes 1-12, filter and peak in that order, keeps the line, then announces it.
    void build();

    const std::string& line() const { return m_line; }
    const SettingsCable& settings() const { return m_cable; }

private:
    std::string m_line;
    SettingsCable m_cable;
};

}  // namespace korvix
