// Reads arbitrary text as an Intel HEX file; whatever reads cleanly is patched
// with a configuration, and the patched text must read cleanly again and hold
// exactly the new bytes in the configuration range.
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"
#include "output/eeprom_image.h"
#include "output/intel_hex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    korvix::readIntelHex(text, true);
    const korvix::HexReading reading = korvix::readIntelHex(text);
    if (reading.error) {
        return 0;
    }
    korvix::ConfigurationRange bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i % 2 == 0 ? 0xA0 + i : 0);
    }
    const std::string patched =
        korvix::patchIntelHex(text, reading.file, korvix::kConfigurationAddress, bytes);
    const korvix::HexReading again = korvix::readIntelHex(patched);
    require(!again.error);
    const auto range =
        korvix::readHexRange(again.file, korvix::kConfigurationAddress, bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        require(range[i].has_value() && *range[i] == bytes[i]);
    }
    return 0;
}
