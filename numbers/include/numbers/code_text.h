#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvix {

// The text in which every EEPROM code and settings byte is shown and written:
// the value as an unsigned 32-bit number in upper-case hexadecimal, at least two
// digits, never cut (10 gives "0A", 1172 gives "494", -234 gives "FFFFFF16").
std::string codeText(int32_t code);

// A code as the source text and the messages write it, marked as hexadecimal:
// "$" and its code text ("$EA", "$125").
std::string markedCodeText(int32_t code);

// The value of a hexadecimal digit (upper or lower case), -1 for any other
// character. A table look-up, so reading a megabyte of HEX records stays fast.
inline constexpr std::array<int8_t, 256> kHexDigitValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) {
        values[static_cast<std::size_t>('0' + i)] = static_cast<int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>('A' + i)] = static_cast<int8_t>(10 + i);
        values[static_cast<std::size_t>('a' + i)] = static_cast<int8_t>(10 + i);
    }
    return values;
}();

inline int hexDigitValue(char c) {
    return kHexDigitValues[static_cast<unsigned char>(c)];
}

}  // namespace korvix
