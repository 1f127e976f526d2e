#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "firmware/intel_hex.h"
#include "numbers/settings.h"

namespace korvix {

// The firmware's configuration: 24 bytes of its data EEPROM, laid out as
//
//   bytes  0-11  the codes of LED 1 ... LED 12, top row first
//   bytes 12-14  00 00 00
//   byte  15     the RC-filter byte
//   byte  16     the peak-indicator byte
//   bytes 17-23  FF x 7
//
// In the firmware's HEX file the EEPROM lies in the 48 bytes from 0x4200:
// EEPROM byte i at 0x4200 + 2i, each followed by a 00 byte. This file is the
// only place that knows this layout; the HEX block, the firmware patcher and
// the firmware reader all go through it.
inline constexpr std::size_t kEepromByteCount = 24;
inline constexpr uint32_t kConfigurationAddress = 0x4200;
inline constexpr std::size_t kConfigurationRangeSize = 2 * kEepromByteCount;

// The range as the HEX reader keeps it: a firmware file is read with it, so
// that only the records of the configuration are held in full.
inline constexpr AddressRange kConfigurationAddresses{kConfigurationAddress,
                                                      kConfigurationRangeSize};

using EepromImage = std::array<uint8_t, kEepromByteCount>;
using ConfigurationRange = std::array<uint8_t, kConfigurationRangeSize>;

// "0x4200-0x422F", as messages and help texts name the range.
std::string configurationRangeText();

// What keeps settings from being laid out as EEPROM bytes: codes outside one
// byte (LED numbers, 1 first), and a settings byte not worked out yet.
struct EepromImageFaults {
    std::vector<int> ledsOutsideByte;
    bool noFilterByte = false;
    bool noPeakByte = false;

    bool any() const { return !ledsOutsideByte.empty() || noFilterByte || noPeakByte; }

    bool operator==(const EepromImageFaults&) const = default;
};
EepromImageFaults eepromImageFaults(const FirmwareSettings& settings);

// The 24 EEPROM bytes; no value when any fault above stands.
std::optional<EepromImage> eepromImage(const FirmwareSettings& settings);

// The 48 bytes of the range from 0x4200 for an EEPROM image.
ConfigurationRange configurationRange(const EepromImage& image);

// The configuration as a firmware HEX file holds it in the range.
struct FirmwareConfiguration {
    std::array<uint8_t, kLedCount> codes{};  // LED 1 first
    uint8_t filterByte = 0;
    uint8_t peakByte = 0;
    // Addresses whose byte differs from what the calculator writes there: 00
    // after every EEPROM byte and in EEPROM bytes 12-14, FF in bytes 17-23.
    std::vector<uint32_t> unexpectedFill;
};

// The configuration in the range, or the addresses of the range that no record
// of the file covers.
struct ConfigurationReading {
    std::optional<FirmwareConfiguration> configuration;
    std::vector<uint32_t> missingAddresses;
};
ConfigurationReading readFirmwareConfiguration(const HexFile& file);

// The entries that write a configuration read from a firmware again (the
// window's boxes and lists, korvix-config's options), in the unit of one mode
// factor.
struct FirmwareEntries {
    // The threshold of each LED; none where no whole threshold gives its code
    // (a code of 00, or one that the steps of a large factor jump over).
    std::array<std::optional<int32_t>, kLedCount> thresholds;
    // The filter entry; none for a byte that is none of the eight.
    std::optional<int> filterIndex;
    // The peak time in milliseconds: the byte times 12.
    int32_t peakTime = 0;
};

// A firmware's configuration opened in one unit: what the window's "Открыть
// файл прошивки" and korvix-config read both show. Each front end words the
// problems in its own language.
struct OpenedConfiguration {
    // The configuration, or the addresses of the range no record covers.
    ConfigurationReading reading;
    // The entries for the configuration; empty without one.
    FirmwareEntries entries;
    // The LEDs (1 first) whose codes no whole threshold gives in the unit.
    std::vector<int> unreachableLeds;
    // The filter byte is none of the eight entries.
    bool unknownFilterByte = false;

    // A configuration that the entries write again as it is.
    bool canBeEntered() const {
        return reading.configuration && unreachableLeds.empty() && !unknownFilterByte;
    }
};
OpenedConfiguration openConfiguration(const HexFile& file, double factor);

// Addresses grouped into runs of consecutive ones, in the order given.
struct AddressRun {
    uint32_t first = 0;
    uint32_t last = 0;
};
std::vector<AddressRun> addressRuns(const std::vector<uint32_t>& addresses);

// Addresses as a short text of runs: "0x4200-0x4207, 0x4210".
std::string addressRangesText(const std::vector<uint32_t>& addresses);

}  // namespace korvix
