#pragma once

#include <string>
#include <string_view>

namespace korvix {

// Builds one Intel HEX data record (without its checksum) from a 16-digit slice
// of the EEPROM image: each EEPROM byte is followed by a 00 byte, because the
// firmware keeps one configuration byte in every second byte of the range.
class HexRecordBuilder {
public:
    explicit HexRecordBuilder(std::string prefix) : m_prefix(std::move(prefix)) {}

    // The prefix with, for each of the eight digit pairs of the slice, the pair
    // and "00". Pairs missing from a short slice contribute only their "00".
    std::string build(std::string_view slice) const;

private:
    std::string m_prefix;
};

// Finishes an Intel HEX record: adds the 20 byte pairs after the start code and
// appends the two's complement of their sum as two upper-case digits, so all
// bytes of the record add up to a multiple of 256. A pair that is not two hex
// digits counts up to its first non-hex character; a missing pair counts 0.
class ChecksumAppender {
public:
    static std::string checksum(std::string_view record);
    static std::string append(std::string_view record) {
        return std::string(record) + checksum(record);
    }
};

}  // namespace korvix
