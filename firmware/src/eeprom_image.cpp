/*
 * Converts between calculator settings and the configuration bytes of a firmware file. On the way
 * out, settings are checked, packed into an EEPROM image and spread over a range that gives each
 * EEPROM byte two addresses. On the way back, the range is read from the HEX records, split into
 * codes, filter and peak bytes, and turned into calculator entries. Both directions share the
 * index constants and fillByte, so a change of layout there affects writing and reading alike.
 */
#include "firmware/eeprom_image.h"

#include "firmware/hex_errors.h"

#include <algorithm>
#include <cstdio>

namespace korvix {
namespace {

constexpr std::size_t kFirstZeroByte = kLedCount;  // bytes 12-14
constexpr std::size_t kFilterByteIndex = 15;
constexpr std::size_t kPeakByteIndex = 16;
constexpr std::size_t kFirstFillByte = 17;  // bytes 17-23

// What the calculator writes into an EEPROM byte that holds no setting.
std::optional<uint8_t> fillByte(std::size_t eepromByte) {
    if (eepromByte >= kFirstZeroByte && eepromByte < kFilterByteIndex) {
        return 0x00;
    }
    if (eepromByte >= kFirstFillByte) {
        return 0xFF;
    }
    // Empty marks a byte that holds a setting: an LED code, the filter byte or the peak byte.
    return std::nullopt;
}

bool fitsByte(int32_t value) {
    return value >= 0 && value <= 0xFF;
}

}  // namespace

std::string configurationRangeText() {
    // The end shown is the last address inside the range, hence the minus one.
    return addressText(kConfigurationAddress) + "-" +
           addressText(kConfigurationAddress + kConfigurationRangeSize - 1);
}

EepromImageFaults eepromImageFaults(const FirmwareSettings& settings) {
    EepromImageFaults faults;
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        if (!fitsByte(settings.codes[i])) {
            faults.ledsOutsideByte.push_back(static_cast<int>(i) + 1);
        }
    }
    // An absent value counts as a fault, and the test for it comes first so that the dereference
    // is reached only with a value.
    faults.noFilterByte = !settings.filterByte || !fitsByte(*settings.filterByte);
    faults.noPeakByte = !settings.peakByte || !fitsByte(*settings.peakByte);
    return faults;
}

std::optional<EepromImage> eepromImage(const FirmwareSettings& settings) {
    // This check must come first: the casts below would cut a code of 256 down to 0x00, and the
    // filter and peak bytes are dereferenced without another test.
    if (eepromImageFaults(settings).any()) {
        return std::nullopt;
    }
    EepromImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        // The 0 for a settings byte is only a placeholder, overwritten below.
        image[i] = fillByte(i).value_or(0);
    }
    for (std::size_t led = 0; led < settings.codes.size(); ++led) {
        image[led] = static_cast<uint8_t>(settings.codes[led]);
    }
    image[kFilterByteIndex] = static_cast<uint8_t>(*settings.filterByte);
    image[kPeakByteIndex] = static_cast<uint8_t>(*settings.peakByte);
    return image;
}

ConfigurationRange configurationRange(const EepromImage& image) {
    ConfigurationRange range{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        // EEPROM byte i goes to offset 2 * i with 0x00 after it, so the filter byte, index 15,
        // lands at offset 30.
        range[2 * i] = image[i];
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
    // One missing byte is enough to give no configuration, but the loop above has already gathered
    // all missing addresses for the message. Past this point every optional can be dereferenced.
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
        // An unexpected fill byte does not stop the reading; its address is only noted. The
        // addresses are added in ascending order, as addressRuns needs to join neighbours.
        if (const std::optional<uint8_t> fill = fillByte(i); fill && byte != *fill) {
            configuration.unexpectedFill.push_back(address);
        }
        if (*bytes[2 * i + 1] != 0x00) {
            configuration.unexpectedFill.push_back(address + 1);
        }
    }
    reading.configuration = configuration;
    return reading;
}

OpenedConfiguration openConfiguration(const HexFile& file, double factor) {
    OpenedConfiguration opened;
    opened.reading = readFirmwareConfiguration(file);
    if (!opened.reading.configuration) {
        return opened;
    }
    const FirmwareConfiguration& configuration = *opened.reading.configuration;
    for (std::size_t i = 0; i < configuration.codes.size(); ++i) {
        opened.entries.thresholds[i] = thresholdForCode(configuration.codes[i], factor);
        // A code that no threshold gives leaves its entry empty, and the LED is listed by its
        // number counted from 1.
        if (!opened.entries.thresholds[i]) {
            opened.unreachableLeds.push_back(static_cast<int>(i) + 1);
        }
    }
    opened.entries.filterIndex = filterIndexOfByte(configuration.filterByte);
    opened.unknownFilterByte = !opened.entries.filterIndex;
    opened.entries.peakTime = peakTimeOfByte(configuration.peakByte);
    return opened;
}

std::vector<AddressRun> addressRuns(const std::vector<uint32_t>& addresses) {
    std::vector<AddressRun> runs;
    for (const uint32_t address : addresses) {
        // Only an address directly after the last one extends a run, so the input has to be
        // ascending: 0x4200, 0x4201, 0x4203 gives the runs 0x4200 to 0x4201 and 0x4203 alone.
        if (!runs.empty() && address == runs.back().last + 1) {
            runs.back().last = address;
        } else {
            runs.push_back({address, address});
        }
    }
    return runs;
}

std::string addressRangesText(const std::vector<uint32_t>& addresses) {
    std::string text;
    for (const AddressRun& run : addressRuns(addresses)) {
        if (!text.empty()) {
            text += ", ";
        }
        text += addressText(run.first);
        if (run.last != run.first) {
            text += "-" + addressText(run.last);
        }
    }
    return text;
}

}  // namespace korvix
