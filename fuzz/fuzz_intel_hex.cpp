// Reads arbitrary text as an Intel HEX file, as the programs read a firmware
// (keeping only the configuration range) and in full; whatever reads cleanly
// is patched with a configuration. The patched text must read cleanly again,
// hold exactly the new bytes in 0x4200-0x422F, every other byte as it was,
// and every record that is not a data record as it was, with at most
// extended linear address records added before the end-of-file record.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/eeprom_image.h"
#include "firmware/intel_hex.h"
#include "firmware/texts.h"
#include "require.h"

namespace {

// Address -> byte of every data record, outside the configuration range.
std::map<uint32_t, uint8_t> bytesOutsideRange(const korvix::HexFile& file) {
    std::map<uint32_t, uint8_t> memory;
    for (const korvix::HexRecord& record : file.records) {
        if (record.type != korvix::HexRecordType::Data) {
            continue;
        }
        const auto data = file.dataOf(record);
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (!korvix::kConfigurationAddresses.holds(record.byteAddress(i))) {
                memory[record.byteAddress(i)] = data[i];
            }
        }
    }
    return memory;
}

// The lines of the records that are not data records, in their order.
std::vector<std::string_view> otherRecordLines(std::string_view text, const korvix::HexFile& file) {
    std::vector<std::string_view> lines;
    for (const korvix::HexRecord& record : file.records) {
        if (record.type != korvix::HexRecordType::Data) {
            lines.push_back(text.substr(record.textBegin, record.textLength));
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const korvix::HexReading reading = korvix::readFirmwareHex(text);
    const korvix::HexReading kept = korvix::readFirmwareHex(text, korvix::kConfigurationAddresses);
    require(reading.error.has_value() == kept.error.has_value());
    if (reading.error) {
        require(reading.error->lineNumber == kept.error->lineNumber);
        require(!reading.error->message().empty());
        return 0;
    }
    korvix::ConfigurationRange bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i % 2 == 0 ? 0xA0 + i : 0);
    }
    const std::string patched =
        korvix::patchIntelHex(text, kept.file, korvix::kConfigurationAddress, bytes);
    require(patched ==
            korvix::patchIntelHex(text, reading.file, korvix::kConfigurationAddress, bytes));
    const korvix::HexReading again = korvix::readFirmwareHex(patched);
    require(!again.error);
    const auto range =
        korvix::readHexRange(again.file, korvix::kConfigurationAddress, bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        require(range[i].has_value() && *range[i] == bytes[i]);
    }
    require(bytesOutsideRange(again.file) == bytesOutsideRange(reading.file));

    const auto before = otherRecordLines(text, reading.file);
    const auto after = otherRecordLines(patched, again.file);
    require(!before.empty() && after.size() >= before.size());
    for (std::size_t i = 0; i + 1 < before.size(); ++i) {
        require(after[i] == before[i]);
    }
    for (std::size_t i = before.size() - 1; i + 1 < after.size(); ++i) {
        require(after[i].substr(7, 2) == "04");
    }
    require(after.back() == before.back());
    return 0;
}
