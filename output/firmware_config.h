#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/code_calculator.h"
#include "intel_hex.h"

namespace korvix {

// The firmware keeps its 24 EEPROM configuration bytes in the 48 bytes from
// 0x4200 of its HEX file: EEPROM byte i at 0x4200 + 2i, a 00 byte after each.
inline constexpr uint32_t kConfigurationAddress = 0x4200;
inline constexpr std::size_t kConfigurationRangeSize = 48;

using ConfigurationRange = std::array<uint8_t, kConfigurationRangeSize>;

// The 48 bytes of the range for an EEPROM image of exactly 48 hexadecimal
// digits; no value for any other image, whose bytes would land at wrong addresses.
std::optional<ConfigurationRange> configurationRange(std::string_view image);

// The configuration as a HEX file holds it in the range.
struct FirmwareConfiguration {
    std::array<uint8_t, kLedCount> codes{};  // LED 1 first
    uint8_t filterByte = 0;
    uint8_t peakByte = 0;
    // Addresses whose byte differs from what the calculator writes there: 00
    // after every EEPROM byte and in EEPROM bytes 12-14, FF in bytes 17-23.
    std::vector<uint32_t> unexpectedFill;
};

// The configuration in the range, or the addresses of the range that no
// record of the file covers.
struct ConfigurationReading {
    std::optional<FirmwareConfiguration> configuration;
    std::vector<uint32_t> missingAddresses;
};

ConfigurationReading readFirmwareConfiguration(const HexFile& file);

// The entry of the RC-filter list whose byte this is (2^index); no value for a
// byte that is none of the eight.
std::optional<int> filterIndexOfByte(uint8_t byte);

// A peak time in milliseconds whose peak-indicator byte is the given one: the
// byte times 12 (peakByte maps it back exactly, 0 to 3060 ms).
inline int32_t peakTimeOfByte(uint8_t byte) {
    return int32_t{byte} * 12;
}

// A whole threshold of 1 or more whose EEPROM code at the factor is the given
// code: the threshold the code stands for when that one gives the code back,
// else the nearest threshold that does. No value when no threshold gives the
// code (a code of 0 or below, or one the steps of a large factor jump over).
std::optional<int32_t> thresholdForCode(int32_t code, double factor);

// Addresses as a short text of ranges: "0x4200-0x4207, 0x4210".
std::string addressRangesText(const std::vector<uint32_t>& addresses);

}  // namespace korvix
