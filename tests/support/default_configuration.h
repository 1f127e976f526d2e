#pragma once

// The configuration a firmware holds for the window's starting inputs, as the
// complete fixtures hold it.
#include <cstddef>
#include <cstdint>

#include "default_results.h"
#include "firmware/eeprom_image.h"

namespace korvix::test {

inline FirmwareConfiguration defaultConfiguration() {
    FirmwareConfiguration configuration;
    for (std::size_t i = 0; i < configuration.codes.size(); ++i) {
        configuration.codes[i] = static_cast<uint8_t>(kDefaultCodes[i]);
    }
    configuration.filterByte = static_cast<uint8_t>(kDefaultFilterByte);
    configuration.peakByte = static_cast<uint8_t>(kDefaultPeakByte);
    return configuration;
}

}  // namespace korvix::test
