/*
 * Reads Intel HEX text into records with their data bytes, and writes single records.
 * readIntelHex() splits the text and hands each line to IntelHexReader::readLine(), which checks
 * it through readRecord(), applies address records to the base in effect and stores what is to be
 * kept; finish() then settles the faults that only the whole file shows. Lines must arrive in file
 * order, because the address base, the end record and the start address carry over from line to
 * line. Repeated addresses are collected along the way and looked up when reading ends or another
 * fault stops it.
 */
#include "firmware/intel_hex.h"

#include <algorithm>
#include <array>

#include "numbers/code_text.h"

namespace korvix {
namespace {

// The longest record: byte count, two address bytes, type, 255 data bytes, checksum.
constexpr std::size_t kLongestRecord = 260;

// The data bytes that an address record (type 02 or 04) or a start record carries.
std::size_t expectedDataCount(HexRecordType type) {
    switch (type) {
        case HexRecordType::EndOfFile:
            return 0;
        case HexRecordType::ExtendedSegmentAddress:
        case HexRecordType::ExtendedLinearAddress:
            return 2;
        // Stands for both start records, types 03 and 05. Data records may have any count and
        // return from readRecord() before this is asked.
        default:
            return 4;
    }
}

}  // namespace

// Builds one record without a line ending. The count field is a single byte, so bytes may hold at
// most 255. An end record with no data has the sum 1 and hence the checksum FF, giving
// :00000001FF.
std::string hexRecord(HexRecordType type, uint16_t loadAddress, std::span<const uint8_t> bytes,
                      bool lowerCase) {
    std::string line;
    // Eleven is the colon plus two digits each for count, two address bytes, type and checksum.
    line.reserve(11 + 2 * bytes.size());
    line += ':';
    unsigned sum = 0;
    const auto put = [&](unsigned byte) {
        line += twoDigits(byte);
        sum += byte;
    };
    put(static_cast<unsigned>(bytes.size()));
    put(loadAddress >> 8u);
    put(loadAddress & 0xFFu);
    put(static_cast<unsigned>(type));
    for (uint8_t byte : bytes) {
        put(byte);
    }
    // The outer mask matters when the low byte of the sum is 0: 0x100 would otherwise be left, and
    // it must become 0.
    put((0x100u - (sum & 0xFFu)) & 0xFFu);
    if (lowerCase) {
        std::transform(line.begin(), line.end(), line.begin(), [](char c) {
            return (c >= 'A' && c <= 'F') ? static_cast<char>(c + 32) : c;
        });
    }
    return line;
}

// With segment addressing the offset wraps within 64 KiB: base 0x10000, load address 0xFFFF and i
// = 1 give 0x10000 again. With linear addressing the same values give 0x20000, and only the 32-bit
// limit wraps.
uint32_t HexRecord::byteAddress(std::size_t i) const {
    if (segmentAddressing) {
        return addressBase + ((loadAddress + static_cast<uint32_t>(i)) & 0xFFFFu);
    }
    return addressBase + loadAddress + static_cast<uint32_t>(i);
}

// Fills in only the current line and the fault; the caller adds the fields that HexError::text()
// reads for that fault.
HexError IntelHexReader::at(HexFault fault) const {
    HexError error;
    error.lineNumber = m_lineNumber;
    error.fault = fault;
    return error;
}

// Reports the later of the two lines as the faulty one and names the earlier one in otherLine.
std::optional<HexError> IntelHexReader::repeatedAddress() {
    const auto repeat = m_addresses.firstRepeat();
    if (!repeat) {
        return std::nullopt;
    }
    HexError error;
    error.lineNumber = repeat->line;
    error.fault = HexFault::AddressGivenTwice;
    error.address = repeat->address;
    error.otherLine = repeat->earlierLine;
    return error;
}

// Addresses are collected only from lines accepted before the one at fault, so a repeat among them
// comes earlier in the file and takes precedence over the given error.
std::optional<HexError> IntelHexReader::earliest(const HexError& error) {
    return repeatedAddress().value_or(error);
}

// The syntax of one record line: start code, digits, byte count, checksum,
// type, and what its type allows.
std::optional<HexError> IntelHexReader::readRecord(std::string_view line, HexRecord& record,
                                                   std::span<uint8_t> bytes) {
    if (line.empty()) {
        return at(HexFault::EmptyLine);
    }
    if (line[0] != ':') {
        HexError error = at(HexFault::NoStartCode);
        error.given = static_cast<uint8_t>(line[0]);
        return error;
    }
    const std::string_view digits = line.substr(1);
    // hexDigitValue() is negative for anything but a digit, and OR keeps the sign bit. One test
    // after the loop is then enough, and the bad character is searched for only when there is one.
    int anyNotHex = 0;
    for (char c : digits) {
        anyNotHex |= hexDigitValue(c);
    }
    if (anyNotHex < 0) {
        const auto bad =
            std::find_if(digits.begin(), digits.end(), [](char c) { return hexDigitValue(c) < 0; });
        HexError error = at(HexFault::NotHexDigit);
        error.given = static_cast<uint8_t>(*bad);
        // Columns count from 1 and the colon takes the first, so the digit at index 0 is in column
        // 2.
        error.column = static_cast<std::size_t>(bad - digits.begin()) + 2;
        return error;
    }
    if (digits.size() % 2 != 0) {
        HexError error = at(HexFault::OddDigitCount);
        error.count = digits.size();
        return error;
    }
    const std::size_t byteCount = digits.size() / 2;
    if (byteCount < 5) {
        HexError error = at(HexFault::TooShort);
        error.count = byteCount;
        return error;
    }
    // Needs the checks above: every character is a digit and their number is even.
    const auto byteAt = [&digits](std::size_t index) {
        return static_cast<uint8_t>(hexDigitValue(digits[2 * index]) << 4 |
                                    hexDigitValue(digits[2 * index + 1]));
    };
    const uint8_t declared = byteAt(0);
    // Passing this also limits byteCount to 255 + 5 = 260, the size of the caller's buffer. The
    // loop below writes to bytes without another check, so it must stay after this one.
    if (declared != byteCount - 5) {
        HexError error = at(HexFault::ByteCountMismatch);
        error.given = declared;
        error.count = byteCount - 5;
        return error;
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < byteCount; ++i) {
        bytes[i] = byteAt(i);
        sum += bytes[i];
    }
    // The sum includes the checksum, which brings a correct record to 0 modulo 256.
    if ((sum & 0xFFu) != 0) {
        HexError error = at(HexFault::WrongChecksum);
        error.given = bytes[byteCount - 1];
        // Takes the other bytes' sum away from zero: for 00 00 00 01 with checksum FE the sum is
        // FF, and FE - FF leaves FF as the checksum needed.
        error.needed = static_cast<uint8_t>((error.given - sum) & 0xFFu);
        return error;
    }
    // Must come before the cast below, so that record.type holds only types 00 to 05.
    if (bytes[3] > static_cast<uint8_t>(HexRecordType::StartLinearAddress)) {
        HexError error = at(HexFault::UnknownRecordType);
        error.given = bytes[3];
        return error;
    }
    record.type = static_cast<HexRecordType>(bytes[3]);
    record.loadAddress = static_cast<uint16_t>(bytes[1] << 8u | bytes[2]);
    record.dataCount = declared;
    if (record.type == HexRecordType::Data) {
        return std::nullopt;
    }
    if (declared != expectedDataCount(record.type)) {
        HexError error = at(HexFault::WrongDataCount);
        error.recordType = record.type;
        error.count = declared;
        error.expected = expectedDataCount(record.type);
        return error;
    }
    // Address and start records carry their value in the data; the address
    // field of such a record means nothing, and a reader that took it would
    // place the data elsewhere.
    if (record.type != HexRecordType::EndOfFile && record.loadAddress != 0) {
        HexError error = at(HexFault::AddressFieldNotZero);
        error.recordType = record.type;
        error.address = record.loadAddress;
        return error;
    }
    return std::nullopt;
}

void IntelHexReader::countData(const HexRecord& record) {
    HexTotals& totals = m_file.totals;
    ++totals.dataRecords;
    totals.dataBytes += record.dataCount;
    // An empty data record counts as a record but has no address; dataCount - 1 below would wrap
    // around.
    if (record.dataCount == 0) {
        return;
    }
    // value_or() lets the first range set both bounds while they are still empty.
    const auto note = [&totals](uint32_t low, uint32_t high) {
        totals.lowestAddress = std::min(totals.lowestAddress.value_or(low), low);
        totals.highestAddress = std::max(totals.highestAddress.value_or(high), high);
    };
    const uint32_t first = record.byteAddress(0);
    const uint32_t last = record.byteAddress(record.dataCount - 1u);
    // A record has at most 255 bytes, so it can wrap only once, and then its last address lies
    // below its first.
    if (last >= first) {
        note(first, last);
        m_addresses.add(first, record.dataCount, record.lineNumber);
        return;
    }
    // The record wraps: within its segment, or past the highest address.
    const std::size_t before = record.segmentAddressing
                                   ? 0x10000u - record.loadAddress
                                   : static_cast<std::size_t>(0xFFFFFFFFu - first) + 1;
    // Counts the part up to the wrap and the rest apart. In a segment, load address 0xFFF0 with 32
    // bytes gives before = 16, and the other 16 bytes start at the segment's base.
    note(first, first + static_cast<uint32_t>(before - 1));
    note(record.byteAddress(before), last);
    m_addresses.add(first, before, record.lineNumber);
    m_addresses.add(record.byteAddress(before), record.dataCount - before, record.lineNumber);
}

// Takes one line without its ending; textBegin is its offset in the whole text, and endingLength
// is 2 for CR LF, 1 for LF and 0 for a last line without either. A returned error ends the
// reading.
std::optional<HexError> IntelHexReader::readLine(std::string_view line, std::size_t textBegin,
                                                 std::size_t endingLength) {
    ++m_lineNumber;
    HexTotals& totals = m_file.totals;
    // patchIntelHex() ends the records it adds with the ending found here.
    if (totals.firstEndingLength == 0) {
        totals.firstEndingLength = endingLength;
    }
    totals.crLfEndings += endingLength == 2 ? 1 : 0;
    totals.lfEndings += endingLength == 1 ? 1 : 0;
    if (m_endOfFileLine) {
        // Empty lines after the end are harmless; anything else would be lost on flashing.
        if (line.empty()) {
            return std::nullopt;
        }
        HexError error = at(HexFault::DataAfterEnd);
        error.otherLine = *m_endOfFileLine;
        return earliest(error);
    }
    if (m_lineNumber == 1) {
        // An empty header switches the comparison off; otherwise an empty first line would pass as
        // the header. The checks on this line return directly, as no earlier record could hold a
        // repeat.
        if (!m_skippedHeader.empty() && line == m_skippedHeader) {
            m_file.headerLine = m_lineNumber;
            return std::nullopt;
        }
        if (line.starts_with("\xEF\xBB\xBF")) {
            return at(HexFault::ByteOrderMark);
        }
        if (line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF")) {
            HexError error = at(HexFault::Utf16Text);
            error.given = static_cast<uint8_t>(line[0]);
            return error;
        }
    }
    HexRecord record;
    std::array<uint8_t, kLongestRecord> bytes;
    if (std::optional<HexError> error = readRecord(line, record, bytes)) {
        return earliest(*error);
    }
    record.lineNumber = m_lineNumber;
    record.textBegin = textBegin;
    record.textLength = line.size();
    record.endingLength = endingLength;
    // Each record keeps the base in effect before it, so its addresses can be worked out without
    // the address records. The end record's copy tells patchIntelHex() which upper address bits
    // apply there.
    record.addressBase = m_addressBase;
    record.segmentAddressing = m_segmentAddressing;
    ++totals.records;

    // The value of an address record: its two data bytes.
    const auto value = [&bytes] { return static_cast<uint32_t>(bytes[4] << 8u | bytes[5]); };
    // Without a kept range every record is stored. With one, only the end record and data records
    // touching the range are; address records still take effect but are not stored.
    bool keep = !m_kept;
    switch (record.type) {
        case HexRecordType::Data:
            countData(record);
            // One byte inside the range is enough to keep the whole record.
            for (std::size_t i = 0; !keep && i < record.dataCount; ++i) {
                keep = m_kept->holds(record.byteAddress(i));
            }
            break;
        case HexRecordType::EndOfFile:
            m_endOfFileLine = m_lineNumber;
            keep = true;
            break;
        case HexRecordType::ExtendedSegmentAddress:
            // The value counts in units of 16 bytes: 0x1000 becomes the base 0x10000.
            m_addressBase = value() << 4u;
            m_segmentAddressing = true;
            break;
        case HexRecordType::ExtendedLinearAddress:
            // The value is the upper half of the address: 0x0001 becomes the base 0x10000.
            m_addressBase = value() << 16u;
            m_segmentAddressing = false;
            break;
        case HexRecordType::StartSegmentAddress:
        case HexRecordType::StartLinearAddress:
            // Types 03 and 05 share this one slot, so one of each is also a fault.
            if (m_startAddressLine) {
                HexError error = at(HexFault::SecondStartAddress);
                error.recordType = record.type;
                error.otherLine = *m_startAddressLine;
                return earliest(error);
            }
            m_startAddressLine = m_lineNumber;
            break;
    }
    if (keep) {
        // Must be taken before the insert, as it is the index of this record's first byte in the
        // data shared by all records. The data starts after count, address and type, hence the 4.
        record.dataBegin = m_file.data.size();
        m_file.data.insert(m_file.data.end(), bytes.begin() + 4,
                           bytes.begin() + 4 + record.dataCount);
        m_file.records.push_back(record);
    }
    return std::nullopt;
}

// To be called once, after the last line. With an end record present, only a repeated address can
// still be wrong.
std::optional<HexError> IntelHexReader::finish() {
    if (m_endOfFileLine) {
        std::optional<HexError> repeat = repeatedAddress();
        // The collected addresses have served their purpose and are dropped; the records stay.
        m_addresses = GivenAddresses();
        return repeat;
    }
    if (m_lineNumber == 0) {
        HexError error = at(HexFault::EmptyFile);
        error.lineNumber = 1;
        return error;
    }
    return earliest(at(HexFault::NoEndRecord));
}

// A fault in a line returns at once without handing over the file, while a fault from finish()
// comes with the records read. Empty text skips the loop and gets EmptyFile from finish().
HexReading readIntelHex(std::string_view text, std::optional<AddressRange> kept,
                        std::string_view skippedHeader) {
    IntelHexReader reader(kept, skippedHeader);
    HexReading reading;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::size_t endingLength = newline == std::string_view::npos ? 0 : 1;
        // The test end > start keeps an empty line from looking at the character before it, which
        // at the start of the text does not exist. A CR without LF stays part of the line.
        if (endingLength == 1 && end > start && text[end - 1] == '\r') {
            --end;
            endingLength = 2;
        }
        reading.error = reader.readLine(text.substr(start, end - start), start, endingLength);
        if (reading.error) {
            return reading;
        }
        start = end + endingLength;
    }
    reading.error = reader.finish();
    reading.file = reader.takeFile();
    return reading;
}

}  // namespace korvix
