#pragma once

#include <functional>
#include <string>

#include "calc/value.h"

namespace korvix {

// Lays the configuration out as the 24 bytes of the firmware's EEPROM, as one
// text of two hexadecimal digits per byte: codes of LED 1-12, three 00 bytes,
// the filter byte, the peak byte, seven FF bytes. The texts are copied as they
// arrive, so a text of another length than two moves every later byte.
class EepromImageBuilder {
public:
    // Data input: item 0-13 of the settings cable.
    std::function<Value(int item)> settings;
    // Event: the image just built.
    std::function<void(const std::string& image)> imageBuilt;

    void build();

    const std::string& image() const { return m_image; }

private:
    std::string m_image;
};

// True for an image that maps onto the EEPROM byte by byte: exactly 48 hexadecimal digits.
bool isCompleteEepromImage(const std::string& image);

}  // namespace korvix
