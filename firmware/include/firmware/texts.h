#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/eeprom_image.h"
#include "firmware/intel_hex.h"
#include "numbers/settings.h"

namespace korvix {

// The texts made from one configuration. Every code and settings byte is
// written as its code text; a settings byte not worked out yet leaves its place
// empty, and a code of three or more digits is written whole, so the bytes
// after it move.

// The EEPROM code line shown under the chart: the twelve codes, three 00 bytes,
// the filter and the peak byte, separated by two blanks
// ("EA  75  ...  14  00  00  00  01  2A").
std::string eepromLine(const FirmwareSettings& settings);

// The thirteen source lines for the firmware's compiler: one per LED with the
// code and its threshold as a comment ("$EA,_   ; 500 y.e."), then the
// closing line "$00,$00,$00,$01,$2A" with the filter and peak bytes.
std::vector<std::string> sourceLines(const FirmwareSettings& settings,
                                     const std::array<int32_t, kLedCount>& thresholds);

// The line that heads a saved HEX block (Russian: replace these lines in the firmware file).
inline constexpr const char* kHexBlockHeader = "Замените эти строки в файле прошивки Korvix";

// The five lines the user pastes over the EEPROM records of the firmware's HEX
// file: the header, three 16-byte data records of the range from 0x4200, and
// the end-of-file record.
std::vector<std::string> hexBlockLines(const EepromImage& image);

// Reads a firmware's Intel HEX text or a saved HEX block: the block's header
// line, in the windows-1251 bytes it is saved in, is skipped.
HexReading readFirmwareHex(std::string_view text, std::optional<AddressRange> kept = std::nullopt);

}  // namespace korvix
