#include "firmware/hex_errors.h"

#include <cstdio>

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

namespace {

std::string number(std::size_t value) {
    return std::to_string(value);
}

constexpr HexFaultTexts kEnglish{{
    {HexFault::EmptyFile,
     [](const HexError&) -> std::string { return "the file is empty: no end-of-file record"; }},
    {HexFault::NoEndRecord,
     [](const HexError&) -> std::string {
         return "the file ends here without an end-of-file record (:00000001FF)";
     }},
    {HexFault::DataAfterEnd,
     [](const HexError& error) {
         return "data after the end-of-file record of line " + number(error.otherLine);
     }},
    {HexFault::EmptyLine,
     [](const HexError&) -> std::string {
         return "an empty line; every line must be a record starting with \":\"";
     }},
    {HexFault::ByteOrderMark,
     [](const HexError&) -> std::string {
         return "the file starts with a UTF-8 byte order mark (EF BB BF), which is no part "
                "of a record: save the file without it";
     }},
    {HexFault::Utf16Text,
     [](const HexError& error) {
         return std::string("the file is UTF-16 text (it starts with ") +
                (error.given == 0xFF ? "FF FE" : "FE FF") +
                "); an Intel HEX file is plain ASCII text";
     }},
    {HexFault::NoStartCode,
     [](const HexError& error) {
         return "the line does not start with \":\" but with " + describeCharacter(error.given);
     }},
    {HexFault::NotHexDigit,
     [](const HexError& error) {
         return describeCharacter(error.given) + " at column " + number(error.column) +
                " is not a hexadecimal digit";
     }},
    {HexFault::OddDigitCount,
     [](const HexError& error) {
         return "an odd number of hexadecimal digits (" + number(error.count) +
                "); every byte takes two";
     }},
    {HexFault::TooShort,
     [](const HexError& error) {
         return "too short for a record: " + number(error.count) +
                " bytes, where byte count, address, type and checksum take 5";
     }},
    {HexFault::ByteCountMismatch,
     [](const HexError& error) {
         return "the byte count " + twoDigits(error.given) + " (" + number(error.given) +
                " data bytes) does not match the line, which holds " + number(error.count) +
                " data bytes";
     }},
    {HexFault::WrongChecksum,
     [](const HexError& error) {
         return "wrong checksum " + twoDigits(error.given) + ", the record's bytes need " +
                twoDigits(error.needed);
     }},
    {HexFault::UnknownRecordType,
     [](const HexError& error) { return "unknown record type " + twoDigits(error.given); }},
    {HexFault::WrongDataCount,
     [](const HexError& error) {
         return recordName(error.recordType) + " with " + number(error.count) +
                " data bytes instead of " + number(error.expected);
     }},
    {HexFault::AddressFieldNotZero,
     [](const HexError& error) {
         return recordName(error.recordType) + " with the address field " +
                twoDigits(error.address >> 8u) + twoDigits(error.address) + ", which must be 0000";
     }},
    {HexFault::SecondStartAddress,
     [](const HexError& error) {
         return "a second start address record (" + recordName(error.recordType) + "); line " +
                number(error.otherLine) + " holds the first";
     }},
    {HexFault::AddressGivenTwice,
     [](const HexError& error) {
         return "the address " + addressText(error.address) + " is given again; line " +
                number(error.otherLine) + " gave it first";
     }},
}};
static_assert(wordsEveryFault(kEnglish), "every fault needs its English text, in enum order");

}  // namespace

std::string hexFaultText(const HexFaultTexts& texts, const HexError& error) {
    const auto index = static_cast<std::size_t>(error.fault);
    return index < texts.size() ? texts[index].text(error) : std::string();
}

std::string HexError::message() const {
    const std::string text = hexFaultText(kEnglish, *this);
    return text.empty() ? "a fault of the record" : text;
}

std::string addressText(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

}  // namespace korvix
