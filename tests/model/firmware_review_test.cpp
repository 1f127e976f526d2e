// What the review before a firmware write lists: only what changes, old ->
// new, each LED's switching point in the unit shown; a new file's whole
// configuration and whose program it copies.
#include "model/firmware_review.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "default_configuration.h"
#include "numbers/tables.h"

namespace korvix {
namespace {

using test::defaultConfiguration;

FirmwareConfiguration changed(const std::function<void(FirmwareConfiguration&)>& change) {
    FirmwareConfiguration configuration = defaultConfiguration();
    change(configuration);
    return configuration;
}

ConfigurationReading reading(const FirmwareConfiguration& configuration) {
    ConfigurationReading read;
    read.configuration = configuration;
    return read;
}

struct ReviewCase {
    const char* name;
    ConfigurationReading before;
    FirmwareConfiguration after;
    const char* programFrom;  // a new file copies its program
    int mode;
    std::string text;
};

void PrintTo(const ReviewCase& review, std::ostream* out) {
    *out << review.name;
}

class FirmwareReviewTest : public testing::TestWithParam<ReviewCase> {};

TEST_P(FirmwareReviewTest, ListsOnlyWhatChangesInTheUnitShown) {
    const ReviewCase& c = GetParam();
    const ReviewedWrite write{"/fw/fw20k.hex", c.programFrom, c.before, c.after};
    EXPECT_EQ(firmwareReviewText(write, kMeasurementModes[static_cast<std::size_t>(c.mode)].factor,
                                 modeEntryWords(c.mode))
                  .english(),
              c.text);
}

const std::string kChanges = "In the firmware file\n/fw/fw20k.hex\nthese values change:";

INSTANTIATE_TEST_SUITE_P(
    Changes, FirmwareReviewTest,
    testing::Values(
        ReviewCase{"one_code", reading(defaultConfiguration()),
                   changed([](auto& c) { c.codes[2] = 0x49; }), "", 0,
                   kChanges + "\nLED 3: 1502 → 1605 rpm (1.0 pulse/rev), code 4E → 49"},
        ReviewCase{
            "codes_in_hertz", reading(defaultConfiguration()), changed([](auto& c) {
                c.codes[0] = 0xC3;
                c.codes[11] = 0x10;
            }),
            "", 6,
            kChanges + "\nLED 1: 8 → 10 Hz, code EA → C3\nLED 12: 98 → 122 Hz, code 14 → 10"},
        ReviewCase{"code_00_either_side", reading(changed([](auto& c) { c.codes[7] = 0x00; })),
                   changed([](auto& c) { c.codes[8] = 0x00; }), "", 0,
                   kChanges + "\nLED 8: no threshold → 4041 rpm (1.0 pulse/rev), code 00 → 1D"
                              "\nLED 9: 4507 rpm (1.0 pulse/rev) → no threshold, code 1A → 00"},
        ReviewCase{"filter_and_peak", reading(defaultConfiguration()), changed([](auto& c) {
                       c.filterByte = 0x08;
                       c.peakByte = 0x43;
                   }),
                   "", 0,
                   kChanges + "\nRC filter: 12 msec → 0.1 sec"
                              "\nPeak indicator glow/decay time: 504 → 804 ms"},
        ReviewCase{"filter_byte_of_no_entry",
                   reading(changed([](auto& c) { c.filterByte = 0x03; })), defaultConfiguration(),
                   "", 0, kChanges + "\nRC filter: byte 03 → 12 msec"},
        ReviewCase{"fill_bytes_only", reading(changed([](auto& c) {
                       c.unexpectedFill = {0x4219, 0x4222};
                   })),
                   defaultConfiguration(), "", 0,
                   kChanges + "\nThe bytes at 0x4219, 0x4222, which hold no setting, become the "
                              "calculator's 00 and FF."},
        ReviewCase{"no_configuration_yet",
                   ConfigurationReading{std::nullopt, {0x4220, 0x4221, 0x4222}},
                   changed([](auto& c) { c.codes.fill(0x20); }), "", 0,
                   "The firmware file\n/fw/fw20k.hex\nholds no configuration at 0x4200-0x422F "
                   "(no records for 0x4220-0x4222); it gets this one:"
                   "\nLED 1: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 2: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 3: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 4: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 5: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 6: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 7: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 8: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 9: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 10: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 11: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nLED 12: 3662 rpm (1.0 pulse/rev), code 20"
                   "\nRC filter: 12 msec\nPeak indicator glow/decay time: 504 ms"},
        ReviewCase{"new_file", ConfigurationReading{}, changed([](auto& c) { c.codes[11] = 0x00; }),
                   "/fw/opened.hex", 7,
                   "A new firmware file\n/fw/fw20k.hex\ngets the program of\n/fw/opened.hex\nand "
                   "this configuration:"
                   "\nLED 1: 5 km/h (6 pulses/m), code EA\nLED 2: 10 km/h (6 pulses/m), code 75"
                   "\nLED 3: 15 km/h (6 pulses/m), code 4E\nLED 4: 20 km/h (6 pulses/m), code 3B"
                   "\nLED 5: 25 km/h (6 pulses/m), code 2F\nLED 6: 30 km/h (6 pulses/m), code 27"
                   "\nLED 7: 36 km/h (6 pulses/m), code 21\nLED 8: 40 km/h (6 pulses/m), code 1D"
                   "\nLED 9: 45 km/h (6 pulses/m), code 1A\nLED 10: 51 km/h (6 pulses/m), code 17"
                   "\nLED 11: 56 km/h (6 pulses/m), code 15\nLED 12: no threshold, code 00"
                   "\nRC filter: 12 msec\nPeak indicator glow/decay time: 504 ms"}),
    [](const testing::TestParamInfo<ReviewCase>& c) { return std::string(c.param.name); });

// Written -> read back, with where the previous content is.
TEST(WrittenFirmwareCheckMessage, NamesTheDifferenceAndThePreviousContent) {
    WrittenFirmwareCheck check;
    check.configurationDiffers = true;
    check.written = reading(changed([](auto& c) { c.codes[2] = 0x49; }));
    check.found = reading(defaultConfiguration());
    EXPECT_EQ(
        writtenFirmwareCheckMessage("/fw/fw20k.hex", check, true, 1.0, modeEntryWords(0)).english(),
        "The firmware file\n/fw/fw20k.hex\nwas written, but the check that reads it back "
        "failed: its configuration at 0x4200-0x422F is not the one written.\n"
        "Written → read back:\n"
        "LED 3: 1605 → 1502 rpm (1.0 pulse/rev), code 49 → 4E\n"
        "What the file held before the write is kept in this window until it closes: "
        "File ▸ Undo write into fw20k.hex puts it back.");
    WrittenFirmwareCheck program;
    program.programDiffers = true;
    EXPECT_EQ(writtenFirmwareCheckMessage("/fw/new.hex", program, false, 1.0, modeEntryWords(0))
                  .english(),
              "The firmware file\n/fw/new.hex\nwas written, but the check that reads it back "
              "failed: its bytes outside 0x4200-0x422F are not the program's own.\n"
              "The file did not exist before the write.");
}

// The menu entry names the file; an "&" in its name is no mnemonic.
TEST(UndoWriteEntry, NamesTheFileWritten) {
    EXPECT_EQ(undoWriteEntry(std::nullopt).english(), "&Undo write");
    EXPECT_EQ(undoWriteEntry("/fw/fw20k.hex").english(), "&Undo write into fw20k.hex");
    EXPECT_EQ(undoWriteEntry("/fw/a&b.hex").english(), "&Undo write into a&&b.hex");
}

}  // namespace
}  // namespace korvix
