/*
 * Writes firmware settings as text in three forms, an EEPROM line, assembler-style source lines
 * and a block of Intel HEX records, and reads HEX text back. hexBlockLines() puts a header line
 * before its records, and readFirmwareHex() tells the reader to skip that same line.
 */
#include "firmware/texts.h"

#include "firmware/text_file.h"

#include <span>

#include "numbers/code_text.h"

namespace korvix {
namespace {

// A byte that is not set gives no text, so its place in the line stays empty.
std::string optionalCodeText(const std::optional<int32_t>& byte) {
    return byte ? codeText(*byte) : std::string();
}

}  // namespace

std::string eepromLine(const FirmwareSettings& settings) {
    std::string line;
    line.reserve(72);
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        if (i > 0) {
            line += "  ";
        }
        line += codeText(settings.codes[i]);
    }
    line += "  00  00  00  ";
    line += optionalCodeText(settings.filterByte);
    line += "  ";
    line += optionalCodeText(settings.peakByte);
    return line;
}

std::vector<std::string> sourceLines(const FirmwareSettings& settings,
                                     const std::array<int32_t, kLedCount>& thresholds) {
    std::vector<std::string> lines;
    lines.reserve(kLedCount + 1);
    // Codes and thresholds are matched by index, so both must be in the same LED order.
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        lines.push_back(markedCodeText(settings.codes[i]) + ",_   ; " +
                        std::to_string(thresholds[i]) + " y.e.");
    }
    lines.push_back("$00,$00,$00,$" + optionalCodeText(settings.filterByte) + ",$" +
                    optionalCodeText(settings.peakByte));
    return lines;
}

std::vector<std::string> hexBlockLines(const EepromImage& image) {
    constexpr std::size_t kRecordBytes = 16;
    const ConfigurationRange range = configurationRange(image);
    std::vector<std::string> lines{kHexBlockHeader};
    // Each subspan needs a full 16 bytes, so the size of the range must be a multiple of 16.
    for (std::size_t offset = 0; offset < range.size(); offset += kRecordBytes) {
        lines.push_back(hexRecord(HexRecordType::Data,
                                  static_cast<uint16_t>(kConfigurationAddress + offset),
                                  std::span(range).subspan(offset, kRecordBytes)));
    }
    lines.push_back(hexRecord(HexRecordType::EndOfFile, 0, {}));
    return lines;
}

HexReading readFirmwareHex(std::string_view text, std::optional<AddressRange> kept) {
    // Converted once and kept. The reader compares raw bytes, and textFileBytes() writes the
    // header in Windows-1251.
    static const std::string header = toWindows1251(kHexBlockHeader);
    return readIntelHex(text, kept, header);
}

}  // namespace korvix
