/*
 * Converts the firmware's configuration between the EEPROM image text, its byte layout in the HEX
 * file and the settings a reader needs. One direction expands the image's digits into range bytes;
 * the other pulls the range out of a parsed HEX file and sorts it into codes, filter and peak
 * bytes, collecting addresses that are missing or hold unexpected fill. Small helpers turn single
 * bytes or codes back into inputs and print address lists.
 */
#include "firmware_config.h"

#include <algorithm>
#include <cstdio>

#include "eeprom_image_builder.h"

namespace korvix {
namespace {

constexpr std::size_t kEepromByteCount = kConfigurationRangeSize / 2;
constexpr std::size_t kFilterByteIndex = 15;
constexpr std::size_t kPeakByteIndex = 16;

// Does not reject other characters, so callers must have checked the digits first;
// configurationRange does so through isCompleteEepromImage.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return c - 'a' + 10;
}

// What the calculator writes into an EEPROM byte that holds no setting.
std::optional<uint8_t> fillByte(std::size_t eepromByte) {
    if (eepromByte >= 12 && eepromByte <= 14) {
        return 0x00;
    }
    if (eepromByte >= 17) {
        return 0xFF;
    }
    return std::nullopt;
}

std::string addressText(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

}  // namespace

std::optional<ConfigurationRange> configurationRange(std::string_view image) {
    if (!isCompleteEepromImage(std::string(image))) {
        return std::nullopt;
    }
    ConfigurationRange range{};
    for (std::size_t i = 0; i < kEepromByteCount; ++i) {
        // Image digits 2i and 2i + 1 form EEPROM byte i, which lands at the even offset 2i: "1F"
        // gives 1 * 16 + 15 = 0x1F.
        range[2 * i] = static_cast<uint8_t>(hexDigitValue(image[2 * i]) * 16 +
                                            hexDigitValue(image[2 * i + 1]));
        range[2 * i + 1] = 0x00;
    }
    return range;
}

ConfigurationReading readFirmwareConfiguration(const HexFile& file) {
    const std::vector<std::optional<uint8_t>> bytes =
        readHexRange(file, kConfigurationAddress, kConfigurationRangeSize);
    ConfigurationReading reading;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!bytes[i]) {
            reading.missingAddresses.push_back(kConfigurationAddress + static_cast<uint32_t>(i));
        }
    }
    // A single gap is enough to withhold the configuration, and the dereferences below rely on
    // every byte having a value.
    if (!reading.missingAddresses.empty()) {
        return reading;
    }
    FirmwareConfiguration configuration;
    for (std::size_t i = 0; i < kEepromByteCount; ++i) {
        const uint8_t byte = *bytes[2 * i];
        if (i < configuration.codes.size()) {
            configuration.codes[i] = byte;
        } else if (i == kFilterByteIndex) {
            configuration.filterByte = byte;
        } else if (i == kPeakByteIndex) {
            configuration.peakByte = byte;
        }
        const uint32_t address = kConfigurationAddress + static_cast<uint32_t>(2 * i);
        if (const std::optional<uint8_t> fill = fillByte(i); fill && byte != *fill) {
            // The even address is pushed before the odd one, so the list stays ascending and
            // addressRangesText can join neighbours.
            configuration.unexpectedFill.push_back(address);
        }
        if (*bytes[2 * i + 1] != 0x00) {
            configuration.unexpectedFill.push_back(address + 1);
        }
    }
    reading.configuration = configuration;
    return reading;
}

std::optional<int> filterIndexOfByte(uint8_t byte) {
    for (int index = 0; index < 8; ++index) {
        if (byte == (1u << index)) {
            return index;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> thresholdForCode(int32_t code, double factor) {
    const std::optional<int32_t> standsFor = effectiveThreshold(code, factor);
    if (!standsFor) {
        return std::nullopt;
    }
    // The code falls as the threshold rises, so the thresholds that give the
    // code are one run of whole numbers; step towards it from the threshold the
    // code stands for until the code is reached or passed.
    int32_t threshold = std::max(*standsFor, int32_t{1});
    const auto codeAt = [factor](int32_t t) { return eepromCode(static_cast<double>(t), factor); };
    // Climbing ends at the first threshold whose code is not above the wanted one; the second loop
    // then steps back, but not below 1.
    while (codeAt(threshold) > code) {
        ++threshold;
    }
    while (codeAt(threshold) < code && threshold > 1) {
        --threshold;
    }
    // A skipped code ends up here: if neighbouring thresholds give 12 and 10 and 11 is wanted, the
    // loops stop on 12, which does not match.
    if (codeAt(threshold) != code) {
        return std::nullopt;
    }
    return threshold;
}

std::string addressRangesText(const std::vector<uint32_t>& addresses) {
    std::string text;
    for (std::size_t i = 0; i < addresses.size();) {
        std::size_t last = i;
        // Only directly following addresses extend a run, so the input must be ascending: 0x4200,
        // 0x4201, 0x4210 gives "0x4200-0x4201, 0x4210".
        while (last + 1 < addresses.size() && addresses[last + 1] == addresses[last] + 1) {
            ++last;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += addressText(addresses[i]);
        if (last > i) {
            text += "-" + addressText(addresses[last]);
        }
        i = last + 1;
    }
    return text;
}

}  // namespace korvix
