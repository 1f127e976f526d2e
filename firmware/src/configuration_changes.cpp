/*
 * Compares two firmware files in two separate ways: setting by setting in their configurations,
 * and byte by byte in the program data outside the configuration range. Either configuration may
 * be absent; its settings then read as empty values, so one comparison of optionals covers a
 * setting that appeared, vanished or changed.
 */
#include "firmware/configuration_changes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace korvix {

namespace {

// A change when the byte differs from one side to the other.
std::optional<ByteChange> change(const std::optional<uint8_t>& before,
                                 const std::optional<uint8_t>& after) {
    // Two empty sides are equal too, so nothing is reported when neither side has a configuration.
    if (before == after) {
        return std::nullopt;
    }
    return ByteChange{before, after};
}

// Field is a callable that picks one byte; it runs only when there is a configuration to read.
template <typename Field>
std::optional<uint8_t> byteOf(const std::optional<FirmwareConfiguration>& configuration,
                              Field field) {
    if (!configuration) {
        return std::nullopt;
    }
    return field(*configuration);
}

// Address and value of every data byte outside the configuration range, in
// address order.
std::vector<std::pair<uint32_t, uint8_t>> programBytes(const HexFile& file) {
    std::vector<std::pair<uint32_t, uint8_t>> bytes;
    // Flattening the records into address and value pairs makes the result independent of how a
    // file splits its data or orders its records.
    for (const HexRecord& record : file.records) {
        if (record.type != HexRecordType::Data) {
            continue;
        }
        const auto data = file.dataOf(record);
        for (std::size_t i = 0; i < data.size(); ++i) {
            const uint32_t address = record.byteAddress(i);
            if (!kConfigurationAddresses.holds(address)) {
                bytes.emplace_back(address, data[i]);
            }
        }
    }
    // The reader refuses an address given twice, so the addresses are unique.
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

}  // namespace

ConfigurationChanges configurationChanges(const std::optional<FirmwareConfiguration>& before,
                                          const std::optional<FirmwareConfiguration>& after) {
    ConfigurationChanges changes;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kLedCount); ++i) {
        const auto code = [i](const FirmwareConfiguration& c) { return c.codes[i]; };
        if (const std::optional<ByteChange> led =
                change(byteOf(before, code), byteOf(after, code))) {
            // LEDs are numbered from 1, so a change in codes[0] is reported as LED 1.
            changes.leds.push_back({static_cast<int>(i + 1), *led});
        }
    }
    const auto filter = [](const FirmwareConfiguration& c) { return c.filterByte; };
    const auto peak = [](const FirmwareConfiguration& c) { return c.peakByte; };
    changes.filter = change(byteOf(before, filter), byteOf(after, filter));
    changes.peak = change(byteOf(before, peak), byteOf(after, peak));
    return changes;
}

bool sameProgram(const HexFile& a, const HexFile& b) {
    return programBytes(a) == programBytes(b);
}

}  // namespace korvix
