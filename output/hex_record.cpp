/*
 * Builds the text of a data record from image digits and computes the checksum that completes it.
 */
#include "hex_record.h"

#include <cstdint>

#include "calc/code_text.h"

namespace korvix {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string HexRecordBuilder::build(std::string_view slice) const {
    std::string record = m_prefix;
    record.reserve(m_prefix.size() + 32);
    // A slice "0A1B" adds "0A00", "1B00" and then six lone "00" pairs, so the record keeps its 16
    // data bytes.
    for (std::size_t k = 0; k < 8; ++k) {
        if (2 * k < slice.size()) {
            record += slice.substr(2 * k, 2);
        }
        record += "00";
    }
    return record;
}

std::string ChecksumAppender::checksum(std::string_view record) {
    uint32_t sum = 0;
    for (std::size_t position = 1; position < 41; position += 2) {
        // substr throws when the position lies beyond the end, hence the test first.
        const std::string_view pair =
            position < record.size() ? record.substr(position, 2) : std::string_view{};
        uint32_t byte = 0;
        for (char c : pair) {
            const int digit = hexDigit(c);
            if (digit < 0) {
                break;
            }
            byte = byte * 16u + static_cast<uint32_t>(digit);
        }
        sum += byte;
    }
    // Unsigned subtraction wraps, and the last two digits are the sum's complement modulo 256: a
    // sum of 0x52 gives AE.
    const std::string complement = codeText(static_cast<int32_t>(0u - sum));
    return complement.substr(complement.size() - 2);
}

}  // namespace korvix
