#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvix {

// The record types of an Intel HEX file.
enum class HexRecordType : uint8_t {
    Data = 0x00,
    EndOfFile = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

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

// A fault of the text: the 1-based line and what is wrong there.
struct HexError {
    std::size_t lineNumber = 0;
    std::string message;
};

// Every record of a checked Intel HEX text, in the order of the lines.
struct HexFile {
    std::vector<HexRecord> records;
    std::vector<uint8_t> data;  // the data bytes of all records, one after another
    // The line skipped as the header of a saved HEX block, if any.
    std::optional<std::size_t> headerLine;

    std::span<const uint8_t> dataOf(const HexRecord& record) const {
        return {data.data() + record.dataBegin, record.dataCount};
    }
};

// Reads an Intel HEX text line by line into records. The reader holds the
// state between lines (line number, address base, whether the end-of-file
// record was seen) and does no input or output: the caller hands it the lines
// and takes the records. Every fault is reported with its line and stops the reading.
class IntelHexReader {
public:
    // A saved HEX block starts with a header line that is not a record;
    // with skipBlockHeader such a first line is skipped instead of refused.
    explicit IntelHexReader(bool skipBlockHeader = false) : m_skipBlockHeader(skipBlockHeader) {}

    // Reads the next line: its text without the line ending, where it starts in
    // the whole text and how long its ending is. Returns the fault, if any.
    std::optional<HexError> readLine(std::string_view line, std::size_t textBegin,
                                     std::size_t endingLength);

    // Ends the text: a text without an end-of-file record is a fault.
    std::optional<HexError> finish();

    const HexFile& file() const { return m_file; }
    HexFile takeFile() { return std::move(m_file); }

private:
    std::optional<HexError> fault(std::string message) const;

    HexFile m_file;
    bool m_skipBlockHeader = false;
    std::size_t m_lineNumber = 0;
    uint32_t m_addressBase = 0;
    bool m_segmentAddressing = false;
    std::optional<std::size_t> m_endOfFileLine;
};

// The result of reading a whole text: the records, or the first fault.
struct HexReading {
    HexFile file;
    std::optional<HexError> error;
};

// Splits a text at LF (a CR before the LF belongs to the line ending) and reads
// every line. An empty text, or one that ends without a line ending, is fine.
HexReading readIntelHex(std::string_view text, bool skipBlockHeader = false);

// The bytes at address, address + 1, ... address + count - 1 as the records of
// the file set them; a later record wins over an earlier one; no value for an
// address that no record covers.
std::vector<std::optional<uint8_t>> readHexRange(const HexFile& file, uint32_t address,
                                                 std::size_t count);

// Writes bytes at address, address + 1, ... into a text that readIntelHex read
// as file. Every line outside the range is copied exactly, line ending included;
// a data record that holds bytes of the range gets them and a new checksum, in
// the digit case of its line; the bytes that no record covers go into new data
// records of up to 16 bytes (never crossing a 16-byte boundary), inserted just
// before the end-of-file record, after an extended linear address record of 0
// when another address base is in effect there.
std::string patchIntelHex(std::string_view text, const HexFile& file, uint32_t address,
                          std::span<const uint8_t> bytes);

// One record of up to 255 bytes at a 16-bit load address, with its checksum
// (the two's complement of the sum of its bytes), in upper- or lower-case
// digits and without a line ending: every record the calculator writes.
std::string hexRecord(HexRecordType type, uint16_t loadAddress, std::span<const uint8_t> bytes,
                      bool lowerCase = false);

}  // namespace korvix
