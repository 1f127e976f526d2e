/*
 * Parses Intel HEX text into checked records, reads address ranges from them and patches new bytes
 * into the original text. readIntelHex cuts the text into lines and feeds them in order to an
 * IntelHexReader, which carries the address base and the end-of-file state from line to line. Each
 * record remembers its text position and the base in effect, so readHexRange can resolve addresses
 * without replaying the file and patchIntelHex can copy untouched text verbatim. Patching needs
 * the same text that the records were read from, because their offsets point into it.
 */
#include "intel_hex.h"

#include <algorithm>
#include <array>

#include "calc/code_text.h"

namespace korvix {
namespace {

// The longest record: byte count, two address bytes, type, 255 data bytes, checksum.
constexpr std::size_t kLongestRecord = 260;

std::string twoDigits(unsigned value) {
    return codeText(static_cast<int32_t>(value & 0xFFu));
}

// A character as a message shows it: printable ones in quotes, others by their code.
std::string describeCharacter(char c) {
    // Going through unsigned char keeps bytes from 0x80 up from turning negative in the comparison
    // and in the printed code.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x21 && code < 0x7F) {
        return std::string("\"") + c + "\"";
    }
    if (c == ' ') {
        return "a space";
    }
    return "the byte 0x" + twoDigits(code);
}

// Lower case when the line has lower-case hex letters and no upper-case ones:
// a rewritten or added record then looks like its neighbours.
bool usesLowerCase(std::string_view line) {
    bool lower = false;
    for (char c : line) {
        if (c >= 'A' && c <= 'F') {
            // One upper-case letter settles it, and a line with decimal digits only also counts as
            // upper case.
            return false;
        }
        lower = lower || (c >= 'a' && c <= 'f');
    }
    return lower;
}

}  // namespace

std::string hexRecord(HexRecordType type, uint16_t loadAddress, std::span<const uint8_t> bytes,
                      bool lowerCase) {
    std::string line;
    // Eleven characters are fixed: the colon and two digits each for byte count, both address
    // bytes, type and checksum.
    line.reserve(11 + 2 * bytes.size());
    line += ':';
    unsigned sum = 0;
    const auto put = [&](unsigned byte) {
        line += twoDigits(byte);
        sum += byte;
    };
    // twoDigits keeps only the low eight bits, so more than 255 bytes would write a count that
    // does not match the data.
    put(static_cast<unsigned>(bytes.size()));
    put(loadAddress >> 8u);
    put(loadAddress & 0xFFu);
    put(static_cast<unsigned>(type));
    for (uint8_t byte : bytes) {
        put(byte);
    }
    // The outer mask matters when the sum is a multiple of 256, where 0x100 must become 00. For
    // the end-of-file record the sum is 1, which gives FF.
    put((0x100u - (sum & 0xFFu)) & 0xFFu);
    if (lowerCase) {
        std::transform(line.begin(), line.end(), line.begin(), [](char c) {
            return (c >= 'A' && c <= 'F') ? static_cast<char>(c + 32) : c;
        });
    }
    return line;
}

namespace {

// The data bytes that an address record (type 02 or 04) or a start record carries.
std::size_t expectedDataCount(HexRecordType type) {
    switch (type) {
        case HexRecordType::EndOfFile:
            return 0;
        case HexRecordType::ExtendedSegmentAddress:
        case HexRecordType::ExtendedLinearAddress:
            return 2;
        default:
            return 4;
    }
}

// Data has no name of its own here and would fall to the default; readLine asks only for the other
// types.
const char* recordName(HexRecordType type) {
    switch (type) {
        case HexRecordType::EndOfFile:
            return "an end-of-file record (type 01)";
        case HexRecordType::ExtendedSegmentAddress:
            return "an extended segment address record (type 02)";
        case HexRecordType::StartSegmentAddress:
            return "a start segment address record (type 03)";
        case HexRecordType::ExtendedLinearAddress:
            return "an extended linear address record (type 04)";
        default:
            return "a start linear address record (type 05)";
    }
}

}  // namespace

uint32_t HexRecord::byteAddress(std::size_t i) const {
    // With a segment base the offset wraps at 64 KiB: load address 0xFFFF and i = 1 give the base
    // itself. With a linear base the sum runs on to base + 0x10000.
    if (segmentAddressing) {
        return addressBase + ((loadAddress + static_cast<uint32_t>(i)) & 0xFFFFu);
    }
    return addressBase + loadAddress + static_cast<uint32_t>(i);
}

std::optional<HexError> IntelHexReader::fault(std::string message) const {
    return HexError{m_lineNumber, std::move(message)};
}

std::optional<HexError> IntelHexReader::readLine(std::string_view line, std::size_t textBegin,
                                                 std::size_t endingLength) {
    // Counted before any check, because fault() reports m_lineNumber as the line at hand.
    ++m_lineNumber;
    if (m_endOfFileLine) {
        // Empty lines after the end are harmless; anything else would be lost on flashing.
        if (line.empty()) {
            return std::nullopt;
        }
        return fault("data after the end-of-file record of line " +
                     std::to_string(*m_endOfFileLine));
    }
    // Must come before the checks for an empty line and a missing colon, which would refuse the
    // header. A first line that starts with ":" is still read as a record.
    if (m_lineNumber == 1 && m_skipBlockHeader && !line.starts_with(':')) {
        m_file.headerLine = m_lineNumber;
        return std::nullopt;
    }
    if (line.empty()) {
        return fault("an empty line; every line must be a record starting with \":\"");
    }
    if (line[0] != ':') {
        return fault("the line does not start with \":\" but with " + describeCharacter(line[0]));
    }
    const std::string_view digits = line.substr(1);
    int anyNotHex = 0;
    for (char c : digits) {
        // A negative value sets the sign bit and OR never clears it, so one test after the loop
        // covers all digits; the exact position is searched for only on failure.
        anyNotHex |= hexDigitValue(c);
    }
    if (anyNotHex < 0) {
        const std::size_t i =
            static_cast<std::size_t>(std::find_if(digits.begin(), digits.end(),
                                                  [](char c) { return hexDigitValue(c) < 0; }) -
                                     digits.begin());
        // The index counts from 0 after the colon, and the colon is column 1, so digit 0 stands in
        // column 2.
        return fault(describeCharacter(digits[i]) + " at column " + std::to_string(i + 2) +
                     " is not a hexadecimal digit");
    }
    if (digits.size() % 2 != 0) {
        return fault("an odd number of hexadecimal digits (" + std::to_string(digits.size()) +
                     "); every byte takes two");
    }
    const std::size_t byteCount = digits.size() / 2;
    if (byteCount < 5) {
        return fault("too short for a record: " + std::to_string(byteCount) +
                     " bytes, where byte count, address, type and checksum take 5");
    }
    const auto byteAt = [&digits](std::size_t index) {
        return static_cast<uint8_t>(hexDigitValue(digits[2 * index]) << 4 |
                                    hexDigitValue(digits[2 * index + 1]));
    };
    // The count covers data bytes only; the other five are the count itself, two address bytes,
    // type and checksum.
    const std::size_t declared = byteAt(0);
    if (declared != byteCount - 5) {
        return fault("the byte count " + twoDigits(static_cast<unsigned>(declared)) + " (" +
                     std::to_string(declared) +
                     " data bytes) does not match the line, which holds " +
                     std::to_string(byteCount - 5) + " data bytes");
    }
    // Large enough for any line that gets here: the declared count is one byte and has just been
    // matched, so byteCount is at most 255 + 5 = 260.
    std::array<uint8_t, kLongestRecord> bytes;
    unsigned sum = 0;
    for (std::size_t i = 0; i < byteCount; ++i) {
        bytes[i] = byteAt(i);
        sum += bytes[i];
    }
    if ((sum & 0xFFu) != 0) {
        const unsigned checksum = bytes[byteCount - 1];
        // Taking the sum from the checksum leaves the negated sum of the other bytes. For
        // :00000001FE the sum is 0xFF, and 0xFE - 0xFF gives the needed FF.
        const unsigned needed = (checksum - sum) & 0xFFu;
        return fault("wrong checksum " + twoDigits(checksum) + ", the record's bytes need " +
                     twoDigits(needed));
    }
    const uint8_t typeByte = bytes[3];
    if (typeByte > static_cast<uint8_t>(HexRecordType::StartLinearAddress)) {
        return fault("unknown record type " + twoDigits(typeByte));
    }
    const auto type = static_cast<HexRecordType>(typeByte);
    if (type != HexRecordType::Data && declared != expectedDataCount(type)) {
        return fault(std::string(recordName(type)) + " with " + std::to_string(declared) +
                     " data bytes instead of " + std::to_string(expectedDataCount(type)));
    }

    // Nothing is stored until all checks have passed, so a refused line leaves no partial record
    // or data in m_file.
    HexRecord record;
    record.lineNumber = m_lineNumber;
    record.textBegin = textBegin;
    record.textLength = line.size();
    record.endingLength = endingLength;
    record.type = type;
    record.loadAddress = static_cast<uint16_t>(bytes[1] << 8u | bytes[2]);
    // The record gets the base in effect before it; an address record changes the base only for
    // the records that follow.
    record.addressBase = m_addressBase;
    record.segmentAddressing = m_segmentAddressing;
    // Must be taken before the insert below, while the size is still the index of this record's
    // first byte.
    record.dataBegin = m_file.data.size();
    record.dataCount = static_cast<uint8_t>(declared);
    m_file.data.insert(m_file.data.end(), bytes.begin() + 4, bytes.begin() + 4 + declared);
    m_file.records.push_back(record);

    // Bytes 4 and 5 are both data only when at least two were declared; otherwise they would be
    // the checksum or unset array elements.
    const uint32_t value = declared >= 2 ? static_cast<uint32_t>(bytes[4] << 8u | bytes[5]) : 0u;
    if (type == HexRecordType::ExtendedSegmentAddress) {
        // A segment value counts 16-byte units, so 0x1000 gives base 0x10000; a linear value holds
        // the upper 16 address bits, so 0x0001 gives the same base.
        m_addressBase = value << 4u;
        m_segmentAddressing = true;
    } else if (type == HexRecordType::ExtendedLinearAddress) {
        m_addressBase = value << 16u;
        m_segmentAddressing = false;
    } else if (type == HexRecordType::EndOfFile) {
        m_endOfFileLine = m_lineNumber;
    }
    return std::nullopt;
}

std::optional<HexError> IntelHexReader::finish() {
    if (m_endOfFileLine) {
        return std::nullopt;
    }
    if (m_lineNumber == 0) {
        return HexError{1, "the file is empty: no end-of-file record"};
    }
    return fault("the file ends here without an end-of-file record (:00000001FF)");
}

HexReading readIntelHex(std::string_view text, bool skipBlockHeader) {
    IntelHexReader reader(skipBlockHeader);
    HexReading reading;
    std::size_t start = 0;
    // A text that ends in LF leaves start at its size, so no extra empty line is read after the
    // last one.
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::size_t endingLength = newline == std::string_view::npos ? 0 : 1;
        // The test end > start keeps a CR of the previous line out of reach. For "\r\n" alone, end
        // drops to 0 and the ending length becomes 2. A CR without an LF stays in the line.
        if (endingLength == 1 && end > start && text[end - 1] == '\r') {
            --end;
            endingLength = 2;
        }
        reading.error = reader.readLine(text.substr(start, end - start), start, endingLength);
        // The file member stays empty on this path, whereas after a fault from finish() it holds
        // the records read so far; callers should look at error first.
        if (reading.error) {
            return reading;
        }
        start = end + endingLength;
    }
    reading.error = reader.finish();
    reading.file = reader.takeFile();
    return reading;
}

std::vector<std::optional<uint8_t>> readHexRange(const HexFile& file, uint32_t address,
                                                 std::size_t count) {
    std::vector<std::optional<uint8_t>> bytes(count);
    for (const HexRecord& record : file.records) {
        if (record.type != HexRecordType::Data) {
            continue;
        }
        const std::span<const uint8_t> data = file.dataOf(record);
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Unsigned subtraction makes one comparison enough: an address below the range wraps
            // to a huge offset, as 0x41FF - 0x4200 gives 0xFFFFFFFF.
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
    // Everything in text before this offset is already in the result, copied or replaced. Each
    // step appends the gap up to its record and moves the offset on.
    std::size_t copiedUpTo = 0;

    // Added lines take the ending of the first record that has one; CR LF serves only when no
    // record has any.
    std::string_view newLineEnding = "\r\n";
    for (const HexRecord& record : file.records) {
        if (record.endingLength > 0) {
            newLineEnding = text.substr(record.textBegin + record.textLength, record.endingLength);
            break;
        }
    }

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
            // A record that already holds the wanted bytes is not rewritten, so its line stays
            // exactly as it was.
            if (!std::equal(data.begin(), data.end(), old.begin())) {
                result += text.substr(copiedUpTo, record.textBegin - copiedUpTo);
                result +=
                    hexRecord(HexRecordType::Data, record.loadAddress, data, usesLowerCase(line));
                // Stops before the line ending, which the next copy then carries over unchanged.
                copiedUpTo = record.textBegin + record.textLength;
            }
            continue;
        }
        if (record.type != HexRecordType::EndOfFile) {
            continue;
        }
        // The bytes that no record covers go in front of the end-of-file record.
        result += text.substr(copiedUpTo, record.textBegin - copiedUpTo);
        // The end-of-file line itself is not copied yet, so added records land in front of it. The
        // reader accepts no record after it, so covered is complete by now.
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
            // Stops at a covered byte or a 16-byte boundary. With 48 uncovered bytes from 0x4200
            // this makes three records, at 0x4200, 0x4210 and 0x4220.
            while (end < bytes.size() && !covered[end] && (address + end) % 16 != 0) {
                ++end;
            }
            const uint32_t recordAddress = address + static_cast<uint32_t>(start);
            // An empty upperBits differs from every value, so an unsuitable segment base forces an
            // address record; later records with the same upper bits need no further one.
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
    // Copies what is left after the last replaced or inserted record, including the end-of-file
    // line and anything behind it.
    result += text.substr(copiedUpTo);
    return result;
}

}  // namespace korvix
