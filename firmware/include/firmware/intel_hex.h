#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/hex_addresses.h"
#include "firmware/hex_errors.h"

namespace korvix {

// Reading and patching the firmware's Intel HEX text, with no file input or
// output inside: the caller hands over the text and takes the records.
//
//   HexReading reading = readIntelHex(text, AddressRange{0x4200, 48});
//   if (reading.error) { /* line reading.error->lineNumber: reading.error->message() */ }
//   std::string patched = patchIntelHex(text, reading.file, 0x4200, newBytes);

// One record of an Intel HEX text, with where its line stands in the text so
// that a patch can copy every untouched line exactly as it was.
struct HexRecord {
    std::size_t lineNumber = 0;    // 1-based line of the text
    std::size_t textBegin = 0;     // offset of the line's first character (the ":")
    std::size_t textLength = 0;    // characters of the line, without its line ending
    std::size_t endingLength = 0;  // 2 for CR LF, 1 for LF, 0 for a last line without one
    HexRecordType type = HexRecordType::Data;
    uint16_t loadAddress = 0;
    // The address base set by the last type-02 or type-04 record before this one.
    uint32_t addressBase = 0;
    // True when that base came from a type-02 record: the load address and the
    // offset of a byte then wrap within the 64 KiB segment.
    bool segmentAddressing = false;
    std::size_t dataBegin = 0;  // index of the first data byte in HexFile::data
    uint8_t dataCount = 0;

    // The absolute address of data byte i of the record.
    uint32_t byteAddress(std::size_t i) const;
};

// Addresses first, first + 1, ... first + count - 1.
struct AddressRange {
    uint32_t first = 0;
    std::size_t count = 0;

    bool holds(uint32_t address) const { return address - first < count; }
};

// What the whole text holds, counted over every record whether it was kept or not.
struct HexTotals {
    std::size_t records = 0;
    std::size_t dataRecords = 0;
    std::size_t dataBytes = 0;  // the data of data records, not of address or start records
    std::optional<uint32_t> lowestAddress;
    std::optional<uint32_t> highestAddress;
    std::size_t crLfEndings = 0;
    std::size_t lfEndings = 0;
    std::size_t firstEndingLength = 0;  // the text's first line ending: 2 for CR LF, 1 for LF
};

// The records of a checked Intel HEX text, in the order of the lines.
struct HexFile {
    // Every record; or, when the reading kept a range only, the data records
    // that hold a byte of it and the end-of-file record.
    std::vector<HexRecord> records;
    std::vector<uint8_t> data;  // the data bytes of those records, one after another
    // The line skipped as the header of a saved HEX block, if any.
    std::optional<std::size_t> headerLine;
    HexTotals totals;

    std::span<const uint8_t> dataOf(const HexRecord& record) const {
        return {data.data() + record.dataBegin, record.dataCount};
    }
};

// Reads an Intel HEX text line by line into records. The reader holds the
// state between lines (line number, address base, the addresses given so far,
// whether the start address and end-of-file records were seen) and does no
// input or output. It refuses every text that a careful reader would refuse:
// besides broken records, an address given twice, a second start address
// record, an address record whose address field is not 0000, and a byte order
// mark. Only a first line that the caller names as a header (the saved HEX
// block's) is skipped. Every fault is reported with its
// line and stops the reading; of several faults the one on the earliest line wins.
class IntelHexReader {
public:
    // With a kept range, only the records that a patch or reading of that
    // range needs are kept in full, so that a large file takes little memory.
    // A first line equal to the skipped header is no record (HexFile::headerLine).
    explicit IntelHexReader(std::optional<AddressRange> kept = std::nullopt,
                            std::string_view skippedHeader = {})
        : m_kept(kept), m_skippedHeader(skippedHeader) {}

    // Reads the next line: its text without the line ending, where it starts in
    // the whole text and how long its ending is. Returns the fault, if any.
    std::optional<HexError> readLine(std::string_view line, std::size_t textBegin,
                                     std::size_t endingLength);

    // Ends the text: a text without an end-of-file record is a fault.
    std::optional<HexError> finish();

    HexFile takeFile() { return std::move(m_file); }

private:
    HexError at(HexFault fault) const;
    // An address given twice by the lines read so far.
    std::optional<HexError> repeatedAddress();
    // The fault, or an address given twice on an earlier line.
    std::optional<HexError> earliest(const HexError& error);
    std::optional<HexError> readRecord(std::string_view line, HexRecord& record,
                                       std::span<uint8_t> bytes);
    void countData(const HexRecord& record);

    HexFile m_file;
    std::optional<AddressRange> m_kept;
    std::string m_skippedHeader;
    GivenAddresses m_addresses;
    std::size_t m_lineNumber = 0;
    uint32_t m_addressBase = 0;
    bool m_segmentAddressing = false;
    std::optional<std::size_t> m_endOfFileLine;
    std::optional<std::size_t> m_startAddressLine;
};

// The result of reading a whole text: the records, or the first fault.
struct HexReading {
    HexFile file;
    std::optional<HexError> error;
};

// Splits a text at LF (a CR before the LF belongs to the line ending) and reads
// every line. An empty text, or one that ends without a line ending, is fine.
HexReading readIntelHex(std::string_view text, std::optional<AddressRange> kept = std::nullopt,
                        std::string_view skippedHeader = {});

// The bytes at address, address + 1, ... address + count - 1 as the records of
// the file set them (a reader refuses an address given twice); no value for
// an address that no record covers.
std::vector<std::optional<uint8_t>> readHexRange(const HexFile& file, uint32_t address,
                                                 std::size_t count);

// Writes bytes at address, address + 1, ... into a text that readIntelHex read
// as file, keeping at least that range. Every line outside the range is copied exactly, line ending
// included; a data record that holds bytes of the range gets them and a new checksum, in the digit
// case of its line; the bytes that no record covers go into new data records of up to 16 bytes
// (never crossing a 16-byte boundary), inserted just before the end-of-file record, after an
// extended linear address record of 0 when another address base is in effect there.
std::string patchIntelHex(std::string_view text, const HexFile& file, uint32_t address,
                          std::span<const uint8_t> bytes);

// One record of up to 255 bytes at a 16-bit load address, with its checksum
// (the two's complement of the sum of its bytes), in upper- or lower-case
// digits and without a line ending: every record the calculator writes.
std::string hexRecord(HexRecordType type, uint16_t loadAddress, std::span<const uint8_t> bytes,
                      bool lowerCase = false);

}  // namespace korvix
