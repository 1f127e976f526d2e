// What differs between two firmwares: their configurations byte by byte, and
// whether they carry the same program outside the configuration range.
#include "firmware/configuration_changes.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "default_configuration.h"
#include "firmware/texts.h"
#include "hex_test_files.h"

namespace korvix {
namespace {

using test::defaultConfiguration;

// Each call starts from a fresh default configuration and returns its own copy, so one table row
// cannot affect another. The change is a callable that edits the configuration in place.
template <typename Change>
FirmwareConfiguration changed(Change change) {
    FirmwareConfiguration configuration = defaultConfiguration();
    change(configuration);
    return configuration;
}

// Two hexadecimal digits, or "none" for a side that has no configuration. The overloads below
// build on this one: a byte change joins two of these texts, and the whole list joins the byte
// changes.
std::string describe(const std::optional<uint8_t>& byte) {
    return byte ? twoDigits(*byte) : std::string("none");
}

std::string describe(const ByteChange& change) {
    return describe(change.before) + "->" + describe(change.after);
}

// "LED 3 4E->49, filter 01->02", or "none".
std::string describe(const ConfigurationChanges& changes) {
    // The parts are collected first and joined afterwards, so a comma stands only between two of
    // them. LEDs come in the order the list holds them, which lets the expected texts check that
    // order too, then filter, then peak.
    std::vector<std::string> parts;
    for (const LedChange& led : changes.leds) {
        parts.push_back("LED " + std::to_string(led.led) + " " + describe(led.code));
    }
    if (changes.filter) {
        parts.push_back("filter " + describe(*changes.filter));
    }
    if (changes.peak) {
        parts.push_back("peak " + describe(*changes.peak));
    }
    if (parts.empty()) {
        return "none";
    }
    // The return above for an empty list is what makes front() valid here.
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        text += ", " + parts[i];
    }
    return text;
}

TEST(ConfigurationChanges, ListOnlyTheBytesThatDiffer) {
    // With a configuration on one side only, each of the twelve codes and both settings bytes
    // counts as changed, with "none" on the side that lacks it. Both directions are spelled out so
    // that swapped sides are noticed.
    const std::string everyByte =
        "LED 1 EA->none, LED 2 75->none, LED 3 4E->none, LED 4 3B->none, LED 5 2F->none, "
        "LED 6 27->none, LED 7 21->none, LED 8 1D->none, LED 9 1A->none, LED 10 17->none, "
        "LED 11 15->none, LED 12 14->none, filter 01->none, peak 2A->none";
    const std::string everyByteAfter =
        "LED 1 none->EA, LED 2 none->75, LED 3 none->4E, LED 4 none->3B, LED 5 none->2F, "
        "LED 6 none->27, LED 7 none->21, LED 8 none->1D, LED 9 none->1A, LED 10 none->17, "
        "LED 11 none->15, LED 12 none->14, filter none->01, peak none->2A";
    const struct {
        const char* name;
        std::optional<FirmwareConfiguration> before;
        std::optional<FirmwareConfiguration> after;
        std::string changes;
    } cases[] = {
        {"the same configuration", defaultConfiguration(), defaultConfiguration(), "none"},
        {"no configuration on either side", std::nullopt, std::nullopt, "none"},
        {"LED 3", defaultConfiguration(), changed([](auto& c) { c.codes[2] = 0x49; }),
         "LED 3 4E->49"},
        {"LED 1 and LED 12, first and last", defaultConfiguration(), changed([](auto& c) {
             // Index 0 is LED 1 and index 11 is LED 12. The values 00 and FF are ordinary codes
             // here and must not be taken for a missing byte.
             c.codes[0] = 0x00;
             c.codes[11] = 0xFF;
         }),
         "LED 1 EA->00, LED 12 14->FF"},
        {"two LEDs swapped", defaultConfiguration(),
         changed([](auto& c) { std::swap(c.codes[4], c.codes[5]); }), "LED 5 2F->27, LED 6 27->2F"},
        {"the filter", defaultConfiguration(), changed([](auto& c) { c.filterByte = 0x80; }),
         "filter 01->80"},
        {"the peak", changed([](auto& c) { c.peakByte = 0x00; }), defaultConfiguration(),
         "peak 00->2A"},
        {"a code, the filter and the peak", defaultConfiguration(), changed([](auto& c) {
             c.codes[7] = 0x1E;
             c.filterByte = 0x08;
             c.peakByte = 0x43;
         }),
         "LED 8 1D->1E, filter 01->08, peak 2A->43"},
        // The fill bytes are the calculator's, not the user's: no change to show.
        {"only the fill bytes", defaultConfiguration(), changed([](auto& c) {
             // 0x4201 is the byte after the first code, and 0x4218 holds EEPROM byte 12, since
             // (0x4218 - 0x4200) / 2 = 12. Neither is a code, the filter byte or the peak byte.
             c.unexpectedFill = {0x4201, 0x4218};
         }),
         "none"},
        {"a configuration on one side only", defaultConfiguration(), std::nullopt, everyByte},
        {"a configuration on the other side only", std::nullopt, defaultConfiguration(),
         everyByteAfter},
    };
    for (const auto& c : cases) {
        const ConfigurationChanges changes = configurationChanges(c.before, c.after);
        EXPECT_EQ(describe(changes), c.changes) << c.name;
        // empty() is checked against the expected text as well, so it cannot drift away from what
        // the lists hold.
        EXPECT_EQ(changes.empty(), c.changes == "none") << c.name;
    }
}

// An Intel HEX text of data records at 16-bit addresses, and its end.
std::string hexText(const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& records) {
    // The records are written in the order given, without sorting or merging, because the cases
    // below depend on order and on where records are split. The end record is added here, so
    // callers pass data records only.
    std::string text;
    for (const auto& [address, bytes] : records) {
        text += hexRecord(HexRecordType::Data, address, bytes) + "\n";
    }
    return text + ":00000001FF\n";
}

HexFile readWhole(const std::string& text) {
    // A fatal assertion works only in a function that returns void, so a reading error is reported
    // with EXPECT and the file is returned all the same. The error's message is fetched only when
    // there is an error.
    const HexReading reading = readFirmwareHex(text);
    EXPECT_FALSE(reading.error) << reading.error->message() << "\n" << text;
    return reading.file;
}

TEST(SameProgram, ComparesEveryByteOutsideTheConfigurationRange) {
    using Records = std::vector<std::pair<uint16_t, std::vector<uint8_t>>>;
    const std::vector<uint8_t> program = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    const std::vector<uint8_t> configuration(16, 0xAB);
    const std::vector<uint8_t> otherConfiguration(16, 0xCD);
    // The helpers below address these records by index: 0 is the program, 1 ends at 0x41FF just
    // before the range, 2 to 4 fill the range 0x4200-0x422F, and 5 starts at 0x4230 just after it.
    // Adding or moving a record means adjusting the indices in the cases.
    const Records base = {{0x0000, program},       {0x41F0, std::vector<uint8_t>(16, 0x99)},
                          {0x4200, configuration}, {0x4210, configuration},
                          {0x4220, configuration}, {0x4230, {0x01, 0x02}}};
    // Swaps the bytes of one record in a copy of the base and keeps its address. A different
    // number of bytes therefore moves the end of the record, as in the case with a byte more after
    // the range.
    const auto with = [&](std::size_t index, std::vector<uint8_t> bytes) {
        Records records = base;
        records[index].second = std::move(bytes);
        return records;
    };
    // Takes a whole record out of a copy, which leaves its addresses without data rather than with
    // other values.
    const auto without = [&](std::size_t index) {
        Records records = base;
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
        return records;
    };
    std::vector<uint8_t> lastBeforeRange(16, 0x99);
    // The record covers 0x41F0 to 0x41FF, so its last byte is the nearest one that still counts as
    // program.
    lastBeforeRange.back() = 0x98;

    // Bytes count by address and value: splitting or reordering records changes nothing, and
    // neither do other or absent bytes inside the range. Outside it, an address that has data in
    // only one of the files makes the programs differ.
    const struct {
        const char* name;
        Records other;
        bool same;
    } cases[] = {
        {"the same records", base, true},
        {"the program in other records",
         {{0x0000, {0x11, 0x22, 0x33}},
          {0x0003, {0x44, 0x55, 0x66, 0x77, 0x88}},
          {0x41F0, std::vector<uint8_t>(16, 0x99)},
          {0x4200, configuration},
          {0x4210, configuration},
          {0x4220, configuration},
          {0x4230, {0x01, 0x02}}},
         true},
        {"the records in another order",
         {{0x4230, {0x01, 0x02}},
          {0x4220, configuration},
          {0x4210, configuration},
          {0x4200, configuration},
          {0x41F0, std::vector<uint8_t>(16, 0x99)},
          {0x0000, program}},
         true},
        {"another configuration", with(3, otherConfiguration), true},
        {"no configuration records",
         {{0x0000, program}, {0x41F0, std::vector<uint8_t>(16, 0x99)}, {0x4230, {0x01, 0x02}}},
         true},
        {"a program byte differs", with(0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x89}),
         false},
        {"0x41FF, just before the range, differs", with(1, lastBeforeRange), false},
        {"0x4230, just after the range, differs", with(5, {0x00, 0x02}), false},
        {"the bytes after the range are missing", without(5), false},
        {"a byte more after the range", with(5, {0x01, 0x02, 0x03}), false},
        // One record that holds the last bytes of the range and the first after it.
        {"a byte after the range in the range's record",
         {{0x0000, program},
          {0x41F0, std::vector<uint8_t>(16, 0x99)},
          {0x4200, configuration},
          {0x4210, configuration},
          {0x4220, std::vector<uint8_t>(16, 0xAB)},
          {0x4230, {0x01, 0x02}},
          {0x4232, {0x00}}},
         false},
    };
    const HexFile baseFile = readWhole(hexText(base));
    for (const auto& c : cases) {
        const HexFile otherFile = readWhole(hexText(c.other));
        EXPECT_EQ(sameProgram(baseFile, otherFile), c.same) << c.name;
        // Data present in one file only could be missed by a comparison that walks just the first
        // file's bytes, so each pair is compared both ways and must give the same answer.
        EXPECT_EQ(sameProgram(otherFile, baseFile), c.same) << c.name << ", the other way";
    }
}

TEST(SameProgram, OfTheFirmwareFixtures) {
    // The first pair shows that line endings play no part. In the second pair one file's program
    // matches another's although the two are separate fixtures, while the last two pairs must be
    // told apart.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"firmware_16_crlf.hex", "firmware_16_lf.hex", true},
        {"firmware_16_crlf.hex", "firmware_other_lf.hex", true},
        {"firmware_16_lf.hex", "firmware_8_32_lf.hex", false},
        {"firmware_16_lf.hex", "firmware_no_eeprom_crlf.hex", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameProgram(readWhole(test::fixture(c.a)), readWhole(test::fixture(c.b))), c.same)
            << c.a << " and " << c.b;
    }
}

}  // namespace
}  // namespace korvix
