#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "firmware/eeprom_image.h"
#include "firmware/intel_hex.h"

// What differs between two firmwares' configurations, as values: the window's
// review before a write and korvix-config diff word it each in their own way,
// with the switching points of the codes in the unit they show.
namespace korvix {

// One configuration byte before and after; none where a side has no configuration.
struct ByteChange {
    std::optional<uint8_t> before;
    std::optional<uint8_t> after;

    bool operator==(const ByteChange&) const = default;
};

struct LedChange {
    int led = 0;  // LED 1 first
    ByteChange code;

    bool operator==(const LedChange&) const = default;
};

struct ConfigurationChanges {
    std::vector<LedChange> leds;       // only the LEDs whose code differs, LED 1 first
    std::optional<ByteChange> filter;  // when the filter byte differs
    std::optional<ByteChange> peak;    // when the peak byte differs

    bool empty() const { return leds.empty() && !filter && !peak; }

    bool operator==(const ConfigurationChanges&) const = default;
};

// The codes, the filter and the peak byte that differ from before to after.
// A side without a configuration differs from a side with one in every byte;
// two sides without one do not differ. The fill bytes of the range are no
// part of the configuration and are not compared.
ConfigurationChanges configurationChanges(const std::optional<FirmwareConfiguration>& before,
                                          const std::optional<FirmwareConfiguration>& after);

// Every byte outside the configuration range (0x4200-0x422F), address and
// value, the same in both files: the same program, however its records are
// laid out. Both files must be read in full, without a kept range.
bool sameProgram(const HexFile& a, const HexFile& b);

}  // namespace korvix
