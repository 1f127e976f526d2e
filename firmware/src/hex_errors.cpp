#include "firmware/hex_errors.h"

#include "firmware/eeprom_image.h"
#include "numbers/code_text.h"

namespace korvix {
namespace {

// A character as a message shows it: printable ones in quotes, others by their code.
std::string describeCharacter(uint8_t code) {
    if (code >= 0x21 && code < 0x7F) {
        return std::string("\"") + static_cast<char>(code) + "\"";
    }
    if (code == ' ') {
        return "a space";
    }
    return "the byte 0x" + twoDigits(code);
}

std::string recordName(HexRecordType type) {
    switch (type) {
        case HexRecordType::Data:
            return "a data record (type 00)";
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

std::string twoDigits(unsigned value) {
    return codeText(static_cast<int32_t>(value & 0xFFu));
}

std::string HexError::message() const {
    const auto number = [](std::size_t value) { return std::to_string(value); };
    switch (fault) {
        case HexFault::EmptyFile:
            return "the file is empty: no end-of-file record";
        case HexFault::NoEndRecord:
            return "the file ends here without an end-of-file record (:00000001FF)";
        case HexFault::DataAfterEnd:
            return "data after the end-of-file record of line " + number(otherLine);
        case HexFault::EmptyLine:
            return "an empty line; every line must be a record starting with \":\"";
        case HexFault::ByteOrderMark:
            return "the file starts with a UTF-8 byte order mark (EF BB BF), which is no part "
                   "of a record: save the file without it";
        case HexFault::Utf16Text:
            return std::string("the file is UTF-16 text (it starts with ") +
                   (given == 0xFF ? "FF FE" : "FE FF") + "); an Intel HEX file is plain ASCII text";
        case HexFault::NoStartCode:
            return "the line does not start with \":\" but with " + describeCharacter(given);
        case HexFault::NotHexDigit:
            return describeCharacter(given) + " at column " + number(column) +
                   " is not a hexadecimal digit";
        case HexFault::OddDigitCount:
            return "an odd number of hexadecimal digits (" + number(count) +
                   "); every byte takes two";
        case HexFault::TooShort:
            return "too short for a record: " + number(count) +
                   " bytes, where byte count, address, type and checksum take 5";
        case HexFault::ByteCountMismatch:
            return "the byte count " + twoDigits(given) + " (" + number(given) +
                   " data bytes) does not match the line, which holds " + number(count) +
                   " data bytes";
        case HexFault::WrongChecksum:
            return "wrong checksum " + twoDigits(given) + ", the record's bytes need " +
                   twoDigits(needed);
        case HexFault::UnknownRecordType:
            return "unknown record type " + twoDigits(given);
        case HexFault::WrongDataCount:
            return recordName(recordType) + " with " + number(count) + " data bytes instead of " +
                   number(expected);
        case HexFault::AddressFieldNotZero:
            return recordName(recordType) + " with the address field " + twoDigits(address >> 8u) +
                   twoDigits(address) + ", which must be 0000";
        case HexFault::SecondStartAddress:
            return "a second start address record (" + recordName(recordType) + "); line " +
                   number(otherLine) + " holds the first";
        case HexFault::AddressGivenTwice:
            return "the address " + addressText(address) + " is given again; line " +
                   number(otherLine) + " gave it first";
    }
    return "a fault of the record";
}

}  // namespace korvix
