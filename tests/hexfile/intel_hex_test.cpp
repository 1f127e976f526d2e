/*
 * Checks single records as hexRecord writes them and whole texts as readFirmwareHex and
 * readIntelHex read them. Most tests feed a short literal text to the reader and look at the
 * HexReading it returns, which carries either an error with a line number and message or a file
 * with records, totals and an optional header line. The refusal tests are tables of text, expected
 * line and a fragment of the message. The last test ties reading to patching: a reading limited to
 * the configuration addresses must serve patchIntelHex and readHexRange as well as a full one.
 */
#include "firmware/intel_hex.h"
#include "firmware/texts.h"

#include <gtest/gtest.h>

#include "firmware/eeprom_image.h"
#include "hex_test_files.h"

namespace korvix {
namespace {

using test::fixture;

// 43 characters: the colon, then 21 bytes as 42 digits, so substr(0, 41) cuts off just the
// checksum. The bytes before it add up to 0x271, and 0x100 - 0x71 = 0x8F. It views a string
// literal, which is why data() can serve as a terminated C string below.
constexpr std::string_view kRecord = ":10420000C800640043003200280021001C0019008F";

TEST(HexRecord, CountAddressTypeDataAndTheTwosComplementChecksum) {
    const uint8_t worked[] = {0xC8, 0, 0x64, 0, 0x43, 0, 0x32, 0,
                              0x28, 0, 0x21, 0, 0x1C, 0, 0x19, 0};
    const uint8_t sumOf256[] = {0xBD};  // 01 + 42 + 00 + 00 + BD = 0x100: checksum 00
    // The upper half of the address, high byte first. With the count and type the sum is 02 + 04 +
    // 01 = 07, hence the checksum F9.
    const uint8_t upperAddress[] = {0x00, 0x01};
    // Together with the address BEEF this gives letters in the address, the data and the checksum
    // D9, so a part that ignored the case flag would show.
    const uint8_t letters[] = {0xAB, 0xCD};
    const struct {
        const char* name;
        HexRecordType type;
        uint16_t address;
        std::span<const uint8_t> bytes;
        bool lowerCase;
        const char* record;
    } cases[] = {
        {"data", HexRecordType::Data, 0x4200, worked, false, kRecord.data()},
        {"sum of 256", HexRecordType::Data, 0x4200, sumOf256, false, ":01420000BD00"},
        {"end of file", HexRecordType::EndOfFile, 0, {}, false, ":00000001FF"},
        {"extended linear address", HexRecordType::ExtendedLinearAddress, 0, upperAddress, false,
         ":020000040001F9"},
        {"upper case", HexRecordType::Data, 0xBEEF, letters, false, ":02BEEF00ABCDD9"},
        {"lower case", HexRecordType::Data, 0xBEEF, letters, true, ":02beef00abcdd9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexRecord(c.type, c.address, c.bytes, c.lowerCase), c.record) << c.name;
    }
}

struct BrokenText {
    const char* name;
    std::string text;
    // Counted from 1, with the empty lines included.
    std::size_t line;
    // A fragment that must occur somewhere in the full message, not the whole of it.
    const char* message;
};

TEST(IntelHexReader, RefusesBrokenTextNamingLineAndFault) {
    const std::string record(kRecord);
    // Most texts break one rule and are otherwise well formed, so that the expected fault is the
    // one met first. Columns count the colon as 1, which puts the G of ":1042000G" at column 9.
    // The UTF-16 text is given its length of 6 because it contains a NUL, at which a plain C
    // string would end; its sixth byte is the literal's own terminator.
    const BrokenText cases[] = {
        {"no start code", "10420000C800\n:00000001FF\n", 1,
         "does not start with \":\" but with \"1\""},
        {"empty line", record + "\n\n:00000001FF\n", 2, "an empty line"},
        {"odd digits", ":10420000C800640043003200280021001C0019008\n:00000001FF\n", 1,
         "an odd number of hexadecimal digits (41)"},
        {"not a hex digit", ":1042000GC800640043003200280021001C0019008F\n", 1,
         "\"G\" at column 9 is not a hexadecimal digit"},
        {"CR inside the line", ":00000001F\rF\n", 1, "the byte 0x0D at column 11"},
        {"too short", ":0000FF\n:00000001FF\n", 1, "too short for a record: 3 bytes"},
        {"byte count", ":08420000C800640043003200280021001C0019008F\n", 1,
         "the byte count 08 (8 data bytes) does not match the line, which holds 16 data bytes"},
        // Wrong in the low digit, and in the high digit alone: every bit counts.
        {"checksum", record.substr(0, 41) + "8E\n:00000001FF\n", 1,
         "wrong checksum 8E, the record's bytes need 8F"},
        {"checksum wrong in its high digit", record.substr(0, 41) + "9F\n:00000001FF\n", 1,
         "wrong checksum 9F, the record's bytes need 8F"},
        {"checksum 0F for 8F", record.substr(0, 41) + "0F\n:00000001FF\n", 1,
         "wrong checksum 0F, the record's bytes need 8F"},
        {"lower-case checksum", ":00000001fe\n", 1,
         "wrong checksum FE, the record's bytes need FF"},
        {"record type", record + "\n:00000006FA\n:00000001FF\n", 2, "unknown record type 06"},
        {"end record with data", ":01000001AA54\n", 1,
         "an end-of-file record (type 01) with 1 data bytes instead of 0"},
        {"short address record", ":0100000400FB\n:00000001FF\n", 1,
         "an extended linear address record (type 04) with 1 data bytes instead of 2"},
        // Address and start records carry their value in the data; readers that
        // took the address field would place the data elsewhere.
        {"segment record at 1234", ":021234021000A6\n:00000001FF\n", 1,
         "an extended segment address record (type 02) with the address field 1234, which "
         "must be 0000"},
        {"start segment record at 0001", ":0400010300001234B2\n:00000001FF\n", 1,
         "(type 03) with the address field 0001"},
        {"linear record at 0100", ":020100040001F8\n:00000001FF\n", 1,
         "(type 04) with the address field 0100"},
        {"start linear record at 0010", ":0400100500001234A1\n:00000001FF\n", 1,
         "(type 05) with the address field 0010"},
        {"second start address", ":0400000300001234B3\n" + record + "\n:0400000500001234B1\n", 3,
         "a second start address record (a start linear address record (type 05)); line 1 "
         "holds the first"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF" + record + "\n:00000001FF\n", 1,
         "a UTF-8 byte order mark (EF BB BF)"},
        {"UTF-16 text", std::string("\xFF\xFE:\0000", 6), 1, "UTF-16 text (it starts with FF FE)"},
        {"a header that is not the saved block's", "Header\r\n" + record + "\r\n", 1,
         "does not start with \":\" but with \"H\""},
        {"data after the end", ":00000001FF\n" + record + "\n", 2,
         "data after the end-of-file record of line 1"},
        {"no end record", record + "\r\n:01000000CC33\r\n", 2,
         "the file ends here without an end-of-file record"},
        {"empty file", "", 1, "the file is empty"},
    };
    for (const BrokenText& broken : cases) {
        SCOPED_TRACE(broken.name);
        const HexReading reading = readFirmwareHex(broken.text);
        // Asserted, not expected, because the lines below dereference the error.
        ASSERT_TRUE(reading.error);
        EXPECT_EQ(reading.error->lineNumber, broken.line);
        EXPECT_NE(reading.error->message().find(broken.message), std::string::npos)
            << reading.error->message();
    }
}

TEST(IntelHexReader, AcceptsEitherLineEndingAndEmptyLinesAfterTheEnd) {
    const std::string record(kRecord);
    // Between them these cover a last line without an ending, lower-case digits, LF, CRLF, and
    // empty lines of both kinds after the end record. An empty line before the end record is
    // refused in the test above.
    const std::string texts[] = {
        ":00000001FF",
        ":00000001ff\r\n",
        record + "\n:00000001FF",
        record + "\r\n:00000001FF\r\n\r\n\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const HexReading reading = readFirmwareHex(text);
        // The message is built only when the check fails, so the empty error of a good reading is
        // not dereferenced.
        EXPECT_FALSE(reading.error) << reading.error->message();
    }
    const HexReading reading = readFirmwareHex(record + "\r\n:00000001FF");
    ASSERT_EQ(reading.file.records.size(), 2u);
    // The ending's length is kept per record: 2 for CRLF and 0 where the text stops without one.
    // The second record therefore begins at 43 + 2 = 45.
    EXPECT_EQ(reading.file.records[0].endingLength, 2u);
    EXPECT_EQ(reading.file.records[1].endingLength, 0u);
    EXPECT_EQ(reading.file.records[1].textBegin, record.size() + 2);
}

// The header of a saved HEX block, in the windows-1251 bytes the calculator saves.
const std::string kSavedHeader =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Korvix";

TEST(IntelHexReader, SkipsOnlyTheSavedBlocksOwnHeader) {
    const std::string records = std::string(kRecord) + "\r\n:00000001FF\r\n";
    const HexReading block = readFirmwareHex(kSavedHeader + "\r\n" + records);
    ASSERT_FALSE(block.error) << block.error->message();
    EXPECT_EQ(block.file.headerLine, 1u);
    ASSERT_EQ(block.file.records.size(), 2u);
    // The skipped header yields no record but still counts as a line, so line numbers in messages
    // match what an editor shows.
    EXPECT_EQ(block.file.records[0].lineNumber, 2u);

    // The same words in UTF-8, or the header on a later line, are no header.
    const std::string others[] = {
        "Замените эти строки в файле прошивки Korvix\r\n" + records,
        std::string(kRecord) + "\r\n" + kSavedHeader + "\r\n" + ":00000001FF\r\n"};
    for (const std::string& text : others) {
        const HexReading reading = readFirmwareHex(text);
        ASSERT_TRUE(reading.error);
        // The header is compared as bytes and only at the start of the text; anywhere else it is a
        // line without a start code.
        EXPECT_EQ(reading.error->fault, HexFault::NoStartCode);
        EXPECT_FALSE(reading.file.headerLine);
    }
    // The reader itself knows no header: it skips only the one its caller names.
    const HexReading unnamed = readIntelHex(kSavedHeader + "\r\n" + records);
    ASSERT_TRUE(unnamed.error);
    EXPECT_EQ(unnamed.error->fault, HexFault::NoStartCode);
}

TEST(IntelHexReader, AddressRecordsSetTheBaseOfTheDataAfterThem) {
    // A segment base wraps the offset within its 64 KiB; a linear base does not.
    const HexReading reading = readFirmwareHex(
        ":02000002F0000C\n:02FFFF00AA5501\n:020000040001F9\n:02FFFF00AA5501\n:00000001FF\n");
    ASSERT_FALSE(reading.error) << reading.error->message();
    // Segment F000 stands for the base 0xF0000. Offset FFFF gives 0xFFFFF, and the next offset
    // wraps to 0000, back at 0xF0000. Address records take an index of their own, so the data
    // records are 1 and 3.
    const HexRecord& segment = reading.file.records[1];
    EXPECT_EQ(segment.byteAddress(0), 0xFFFFFu);
    EXPECT_EQ(segment.byteAddress(1), 0xF0000u);
    // The linear record 0001 replaces the segment base with 0x10000: 0x10000 + 0xFFFF = 0x1FFFF,
    // and the next byte carries on into 0x20000.
    const HexRecord& linear = reading.file.records[3];
    EXPECT_EQ(linear.byteAddress(0), 0x1FFFFu);
    EXPECT_EQ(linear.byteAddress(1), 0x20000u);
}

// An address that two records give is refused as careful readers refuse it,
// whether the bytes agree or not, naming the later line and the first one.
TEST(IntelHexReader, RefusesAnAddressGivenTwiceNamingBothLines) {
    const struct {
        const char* name;
        std::string text;
        std::size_t line;
        const char* message;
    } cases[] = {
        {"different bytes", ":02420800112281\n:024208005566F9\n:00000001FF\n", 2,
         "the address 0x4208 is given again; line 1 gave it first"},
        {"the same bytes", ":02420800112281\n:02420800112281\n:00000001FF\n", 2,
         "the address 0x4208 is given again; line 1 gave it first"},
        {"one byte of two", ":02420800112281\n:0242090033443C\n:00000001FF\n", 2,
         "the address 0x4209 is given again; line 1 gave it first"},
        {"later line first in the text",
         ":0242090033443C\n:01420000774"
         "6\n:02420800112281\n:00000001FF\n",
         3, "the address 0x4209 is given again; line 1 gave it first"},
        // Segment 0xF000: 0xFFFFF and then 0xF0000, which the last data record gives again.
        {"wrapping within a segment",
         ":02000002F0000C\n:02FFFF00AABB9B\n:020000040000FA\n:020000040000FA\n"
         ":02000002F0000C\n:01000000CC33\n:00000001FF\n",
         6, "the address 0xF0000 is given again; line 2 gave it first"},
        // The earliest later line wins, whatever the addresses.
        {"two repeats",
         ":0242090033443C\n:02420800112281\n:014200007746\n:014200007746\n"
         ":00000001FF\n",
         2, "the address 0x4209 is given again; line 1 gave it first"},
        // A repeat before a broken line is named first; a broken line before a repeat wins.
        {"repeat before a broken line", ":02420800112281\n:02420800112281\n:0000\n", 2,
         "is given again"},
        {"broken line before a repeat", ":02420800112281\n:0000\n:02420800112281\n", 2,
         "too short for a record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HexReading reading = readFirmwareHex(c.text);
        ASSERT_TRUE(reading.error);
        // The error's own line number is that of the repeat; the line that gave the address first
        // appears only in the message.
        EXPECT_EQ(reading.error->lineNumber, c.line);
        EXPECT_NE(reading.error->message().find(c.message), std::string::npos)
            << reading.error->message();
    }
}

// What check reports: counts over every record, the data of data records only,
// and every line ending.
TEST(IntelHexReader, TotalsCountEveryRecordAndLineEnding) {
    // The data is 2 bytes at 0x4208 and then 1 at 0x4200, so the lowest address comes from the
    // later record. The endings alternate between CRLF and LF, and the empty line after the end
    // record adds the third LF.
    const HexReading reading = readFirmwareHex(
        ":020000040000FA\r\n:02420800112281\n:0400000500001234B1\r\n:014200007746\n"
        ":00000001FF\r\n\n");
    ASSERT_FALSE(reading.error) << reading.error->message();
    const HexTotals& totals = reading.file.totals;
    EXPECT_EQ(totals.records, 5u);
    EXPECT_EQ(totals.dataRecords, 2u);
    EXPECT_EQ(totals.dataBytes, 3u) << "the bytes of address and start records are no data";
    EXPECT_EQ(totals.lowestAddress, 0x4200u);
    EXPECT_EQ(totals.highestAddress, 0x4209u);
    EXPECT_EQ(totals.crLfEndings, 3u);
    EXPECT_EQ(totals.lfEndings, 3u);
    EXPECT_EQ(totals.firstEndingLength, 2u);
}

// Reading a range keeps only the records a patch of it needs, and the patch is
// the same as from a reading that kept everything.
TEST(IntelHexReader, AKeptRangeHoldsOnlyItsRecords) {
    for (const std::string& name : test::allFixtures()) {
        SCOPED_TRACE(name);
        const std::string text = fixture(name);
        const HexReading all = readFirmwareHex(text);
        const HexReading kept = readFirmwareHex(text, kConfigurationAddresses);
        ASSERT_FALSE(all.error || kept.error);
        // Strictly fewer, so each fixture must hold at least one record that a patch of the range
        // does not need.
        EXPECT_LT(kept.file.records.size(), all.file.records.size());
        // The end record has to survive the selection, because a patch puts missing bytes in front
        // of it.
        EXPECT_EQ(kept.file.records.back().type, HexRecordType::EndOfFile);
        // Totals cover every record read, including those that were not kept.
        EXPECT_EQ(kept.file.totals.records, all.file.totals.records);
        const ConfigurationRange range{};
        // Offsets in the kept records still refer to the whole text, so both calls get the same
        // text and must return the same result.
        EXPECT_EQ(patchIntelHex(text, kept.file, kConfigurationAddress, range),
                  patchIntelHex(text, all.file, kConfigurationAddress, range));
        // This also compares the gaps: in the fixtures without a full configuration, the same
        // addresses must be missing from both readings.
        EXPECT_EQ(readHexRange(kept.file, kConfigurationAddress, range.size()),
                  readHexRange(all.file, kConfigurationAddress, range.size()));
    }
}

}  // namespace
}  // namespace korvix
