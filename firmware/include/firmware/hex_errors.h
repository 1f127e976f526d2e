#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "texts/screen_text.h"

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

// What makes a text no sound Intel HEX file. Each fault names its line; the
// fields after the kind hold what the message of that kind shows. A new fault
// goes last: kHexFaultCount counts up to the last one.
enum class HexFault {
    EmptyFile,            // no line at all
    NoEndRecord,          // the text ends without an end-of-file record
    DataAfterEnd,         // otherLine: the end-of-file record
    EmptyLine,            // an empty line before the end-of-file record
    ByteOrderMark,        // the text starts with the UTF-8 byte order mark EF BB BF
    Utf16Text,            // the text starts with FF FE or FE FF (given: the first byte)
    NoStartCode,          // given: the first character of the line
    NotHexDigit,          // given: the character, at column
    OddDigitCount,        // count: the digits after ":"
    TooShort,             // count: the bytes of the line
    ByteCountMismatch,    // given: the byte count; count: the data bytes the line holds
    WrongChecksum,        // given: the checksum; needed: the one the bytes need
    UnknownRecordType,    // given: the type byte
    WrongDataCount,       // recordType, count: its data bytes, expected: the right number
    AddressFieldNotZero,  // recordType, address: its address field
    SecondStartAddress,   // recordType, otherLine: the first start address record
    AddressGivenTwice,    // address, otherLine: the line that gave it first
};

// A fault of the text: the 1-based line and what is wrong there.
struct HexError {
    std::size_t lineNumber = 0;
    HexFault fault = HexFault::EmptyFile;
    uint8_t given = 0;
    uint8_t needed = 0;
    std::size_t column = 0;
    std::size_t count = 0;
    std::size_t expected = 0;
    HexRecordType recordType = HexRecordType::Data;
    uint32_t address = 0;
    std::size_t otherLine = 0;

    // What is wrong, for the screen in the user's language ("wrong checksum 8E,
    // the record's bytes need 8F" in the source words).
    ScreenText text() const;
    // In English, as korvix-config says it.
    std::string message() const;
};

// The two hexadecimal digits of a byte ("0F").
std::string twoDigits(unsigned value);

// An address as messages and help texts write it: "0x4200".
std::string addressText(uint32_t address);

}  // namespace korvix
