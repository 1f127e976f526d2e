/*
 * Turns a HexError, meaning a fault and the values the HEX reader noted with it, into words for
 * the user. HexError::text() chooses a sentence by fault and fills its placeholders in order,
 * taking the wording of characters and record types from the helpers above it; message() gives the
 * English form of that text. twoDigits() also serves hexRecord() in intel_hex.cpp, so a change to
 * its format changes the records written, not just the messages.
 */
#include "firmware/hex_errors.h"

#include <cstdio>

#include "numbers/code_text.h"

namespace korvix {
namespace {

// A character as a message shows it: printable ones in quotes, others by
// their code; "after with" where it follows "with" (another language words it
// in another case there).
ScreenText character(uint8_t code, bool afterWith = false) {
    // Covers 0x21 to 0x7E, so 0x47 is shown as "G" in quotes. Bytes from 0x80 up are left to the
    // hexadecimal form below, because one byte of a longer character is not valid text on its own.
    if (code >= 0x21 && code < 0x7F) {
        return (afterWith ? KORVIX_TR3("Hex faults", "\"%1\"", "after with")
                          : KORVIX_TR("Hex faults", "\"%1\""))
            .arg(std::string(1, static_cast<char>(code)));
    }
    // A space between quotes is easy to overlook, so it is named in words.
    if (code == ' ') {
        return afterWith ? KORVIX_TR3("Hex faults", "a space", "after with")
                         : KORVIX_TR("Hex faults", "a space");
    }
    // Control characters, 0x7F and bytes above it end up here: a tab reads as the byte 0x09.
    return (afterWith ? KORVIX_TR3("Hex faults", "the byte 0x%1", "after with")
                      : KORVIX_TR("Hex faults", "the byte 0x%1"))
        .arg(twoDigits(code));
}

ScreenText recordName(HexRecordType type) {
    switch (type) {
        case HexRecordType::Data:
            return KORVIX_TR("Hex faults", "a data record (type 00)");
        case HexRecordType::EndOfFile:
            return KORVIX_TR("Hex faults", "an end-of-file record (type 01)");
        case HexRecordType::ExtendedSegmentAddress:
            return KORVIX_TR("Hex faults", "an extended segment address record (type 02)");
        case HexRecordType::StartSegmentAddress:
            return KORVIX_TR("Hex faults", "a start segment address record (type 03)");
        case HexRecordType::ExtendedLinearAddress:
            return KORVIX_TR("Hex faults", "an extended linear address record (type 04)");
        // Leaves the switch for the return below it, which gives the function a value on every
        // path.
        case HexRecordType::StartLinearAddress:
            break;
    }
    return KORVIX_TR("Hex faults", "a start linear address record (type 05)");
}

}  // namespace

// Uses the low eight bits alone, so 0x1234 gives "34". Callers rely on this and pass an address or
// a shifted address without masking it first.
std::string twoDigits(unsigned value) {
    return codeText(static_cast<int32_t>(value & 0xFFu));
}

// Each case may read only the fields that the reader sets for that fault; the others carry no
// meaning there. The order of the arg() calls must match %1, %2 and %3.
ScreenText HexError::text() const {
    // Every fault has its case: a fault added without its words stops the build.
    switch (fault) {
        case HexFault::EmptyFile:
            return KORVIX_TR("Hex faults", "the file is empty: no end-of-file record");
        case HexFault::NoEndRecord:
            return KORVIX_TR("Hex faults",
                             "the file ends here without an end-of-file record (:00000001FF)");
        case HexFault::DataAfterEnd:
            return KORVIX_TR("Hex faults", "data after the end-of-file record of line %1")
                .arg(otherLine);
        case HexFault::EmptyLine:
            return KORVIX_TR("Hex faults",
                             "an empty line; every line must be a record starting with \":\"");
        case HexFault::ByteOrderMark:
            return KORVIX_TR("Hex faults",
                             "the file starts with a UTF-8 byte order mark (EF BB BF), which is "
                             "no part of a record: save the file without it");
        case HexFault::Utf16Text:
            // The reader stores the first byte of the file in given: 0xFF begins the mark FF FE,
            // and the other accepted mark begins with 0xFE.
            return KORVIX_TR("Hex faults",
                             "the file is UTF-16 text (it starts with %1); an Intel HEX file is "
                             "plain ASCII text")
                .arg(given == 0xFF ? "FF FE" : "FE FF");
        case HexFault::NoStartCode:
            return KORVIX_TR("Hex faults", "the line does not start with \":\" but with %1")
                .arg(character(given, true));
        case HexFault::NotHexDigit:
            return KORVIX_TR("Hex faults", "%1 at column %2 is not a hexadecimal digit")
                .arg(character(given))
                .arg(column);
        case HexFault::OddDigitCount:
            return KORVIX_TR("Hex faults",
                             "an odd number of hexadecimal digits (%1); every byte takes two")
                .arg(count);
        case HexFault::TooShort:
            return KORVIX_TR("Hex faults",
                             "too short for a record: %1 bytes, where byte count, address, type "
                             "and checksum take 5")
                .arg(count);
        case HexFault::ByteCountMismatch:
            // The declared count appears twice, first as the digits in the line and then as a
            // number: a count byte of 0x10 reads as 10 and 16 data bytes.
            return KORVIX_TR("Hex faults",
                             "the byte count %1 (%2 data bytes) does not match the line, which "
                             "holds %3 data bytes")
                .arg(twoDigits(given))
                .arg(given)
                .arg(count);
        case HexFault::WrongChecksum:
            return KORVIX_TR("Hex faults", "wrong checksum %1, the record's bytes need %2")
                .arg(twoDigits(given))
                .arg(twoDigits(needed));
        case HexFault::UnknownRecordType:
            return KORVIX_TR("Hex faults", "unknown record type %1").arg(twoDigits(given));
        case HexFault::WrongDataCount:
            return KORVIX_TR("Hex faults", "%1 with %2 data bytes instead of %3")
                .arg(recordName(recordType))
                .arg(count)
                .arg(expected);
        case HexFault::AddressFieldNotZero:
            // The 16-bit address field is put together from its high and low byte, so 0x0120 gives
            // "01" and "20".
            return KORVIX_TR("Hex faults", "%1 with the address field %2, which must be 0000")
                .arg(recordName(recordType))
                .arg(twoDigits(address >> 8u) + twoDigits(address));
        case HexFault::SecondStartAddress:
            return KORVIX_TR("Hex faults",
                             "a second start address record (%1); line %2 holds the first")
                .arg(recordName(recordType))
                .arg(otherLine);
        case HexFault::AddressGivenTwice:
            return KORVIX_TR("Hex faults", "the address %1 is given again; line %2 gave it first")
                .arg(addressText(address))
                .arg(otherLine);
    }
    // Reached only when fault holds a value that none of the cases names.
    return KORVIX_TR("Hex faults", "a fault of the record");
}

std::string HexError::message() const {
    return text().english();
}

// Pads to four digits and grows beyond that when needed: 0x20 gives 0x0020 and 0x1F0000 stays
// 0x1F0000. The longest result, 0xFFFFFFFF, takes ten characters and a terminator, which fits the
// buffer.
std::string addressText(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

}  // namespace korvix
