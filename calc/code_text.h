#pragma once

#include <cstdint>
#include <string>

namespace korvix {

// The text in which every EEPROM code and settings byte travels: the value as an
// unsigned 32-bit number in upper-case hexadecimal, at least two digits, never
// cut (10 gives "0A", 1172 gives "494", -234 gives "FFFFFF16").
std::string codeText(int32_t code);

}  // namespace korvix
