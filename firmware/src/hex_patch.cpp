// Reading and writing a range of addresses in a read Intel HEX text.
#include <algorithm>

#include "firmware/intel_hex.h"

namespace korvix {
namespace {

// Lower case when the line has lower-case hex letters and no upper-case ones:
// a rewritten or added record then looks like its neighbours.
bool usesLowerCase(std::string_view line) {
    bool lower = false;
    for (char c : line) {
        if (c >= 'A' && c <= 'F') {
            return false;
        }
        lower = lower || (c >= 'a' && c <= 'f');
    }
    return lower;
}

}  // namespace

std::vector<std::optional<uint8_t>> readHexRange(const HexFile& file, uint32_t address,
                                                 std::size_t count) {
    std::vector<std::optional<uint8_t>> bytes(count);
    for (const HexRecord& record : file.records) {
        if (record.type != HexRecordType::Data) {
            continue;
        }
        const std::span<const uint8_t> data = file.dataOf(record);
        for (std::size_t i = 0; i < data.size(); ++i) {
            const uint32_t offset = record.byteAddress(i) - address;
            if (offset < count) {
                bytes[offset] = data[i];
            }
        }
    }
    return bytes;
}

std::string patchIntelHex(std::string_view text, const HexFile& file, uint32_t address,
                          std::span<const uint8_t> bytes) {
    std::string result;
    result.reserve(text.size() + 256);
    std::vector<bool> covered(bytes.size(), false);
    std::vector<uint8_t> data;
    std::size_t copiedUpTo = 0;

    // Added records end as the text's lines end.
    const std::string_view newLineEnding = file.totals.firstEndingLength == 1 ? "\n" : "\r\n";

    for (const HexRecord& record : file.records) {
        const std::string_view line = text.substr(record.textBegin, record.textLength);
        if (record.type == HexRecordType::Data) {
            const std::span<const uint8_t> old = file.dataOf(record);
            data.assign(old.begin(), old.end());
            for (std::size_t i = 0; i < data.size(); ++i) {
                const uint32_t offset = record.byteAddress(i) - address;
                if (offset < bytes.size()) {
                    data[i] = bytes[offset];
                    covered[offset] = true;
                }
            }
            if (!std::equal(data.begin(), data.end(), old.begin())) {
                result += text.substr(copiedUpTo, record.textBegin - copiedUpTo);
                result +=
                    hexRecord(HexRecordType::Data, record.loadAddress, data, usesLowerCase(line));
                copiedUpTo = record.textBegin + record.textLength;
            }
            continue;
        }
        if (record.type != HexRecordType::EndOfFile) {
            continue;
        }
        // The bytes that no record covers go in front of the end-of-file record.
        result += text.substr(copiedUpTo, record.textBegin - copiedUpTo);
        copiedUpTo = record.textBegin;
        const bool lowerCase = usesLowerCase(line);
        // The upper 16 address bits in effect here; none when a segment base is
        // in effect that an extended linear address record must replace.
        std::optional<uint32_t> upperBits;
        if (!record.segmentAddressing) {
            upperBits = record.addressBase >> 16u;
        } else if (record.addressBase == 0) {
            upperBits = 0;
        }
        for (std::size_t start = 0; start < bytes.size();) {
            if (covered[start]) {
                ++start;
                continue;
            }
            std::size_t end = start + 1;
            while (end < bytes.size() && !covered[end] && (address + end) % 16 != 0) {
                ++end;
            }
            const uint32_t recordAddress = address + static_cast<uint32_t>(start);
            if (upperBits != recordAddress >> 16u) {
                upperBits = recordAddress >> 16u;
                const uint8_t upper[] = {static_cast<uint8_t>(*upperBits >> 8u),
                                         static_cast<uint8_t>(*upperBits & 0xFFu)};
                result += hexRecord(HexRecordType::ExtendedLinearAddress, 0, upper, lowerCase);
                result += newLineEnding;
            }
            result += hexRecord(HexRecordType::Data, static_cast<uint16_t>(recordAddress & 0xFFFFu),
                                bytes.subspan(start, end - start), lowerCase);
            result += newLineEnding;
            start = end;
        }
    }
    result += text.substr(copiedUpTo);
    return result;
}

}  // namespace korvix
