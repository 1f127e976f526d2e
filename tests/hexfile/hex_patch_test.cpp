// Patching the configuration range of a read HEX text: the new bytes in place,
// every other line and byte as it was, srec_cat reading the result alike.
#include <gtest/gtest.h>

#include "firmware/eeprom_image.h"
#include "firmware/intel_hex.h"
#include "firmware/texts.h"
#include "hex_test_files.h"

namespace korvix {
namespace {

using test::fixture;

// The worked example of the calculator's HEX block, as the range of a patch.
ConfigurationRange exampleRange() {
    // Each of the 24 values becomes two bytes of the range, the value and then 00, 48 bytes in
    // all: C8 and 64 open the record at 0x4200 as C8006400.
    return configurationRange({0xC8, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19,
                               0x16, 0x14, 0x12, 0x10, 0x00, 0x00, 0x00, 0x03,
                               0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

bool overlapsRange(const HexRecord& record) {
    if (record.type != HexRecordType::Data) {
        return false;
    }
    // Every byte is tested, not just the two ends, because addresses under a segment base can wrap
    // inside a record. One byte in the range is enough to count.
    for (std::size_t i = 0; i < record.dataCount; ++i) {
        // Unsigned subtraction lets one comparison cover both ends: 0x41FF - 0x4200 wraps to
        // 0xFFFFFFFF and fails, 0x422F gives 47 and passes.
        if (record.byteAddress(i) - kConfigurationAddress < kConfigurationRangeSize) {
            return true;
        }
    }
    return false;
}

// The lines of every record that holds no byte of the range, endings included;
// an address record that only leads into range records is left out too.
std::string linesOutsideRange(std::string_view text, const HexFile& file) {
    std::string lines;
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        const HexRecord& record = file.records[i];
        // A patch may put an address record before the records it adds, as for
        // firmware_no_eeprom_crlf.hex. The original text has no such line, so counting it would
        // make the two sides differ.
        const bool leadsIntoRange = record.type == HexRecordType::ExtendedLinearAddress &&
                                    i + 1 < file.records.size() &&
                                    overlapsRange(file.records[i + 1]);
        if (!overlapsRange(record) && !leadsIntoRange) {
            lines += text.substr(record.textBegin, record.textLength + record.endingLength);
        }
    }
    return lines;
}

// Also covers the outside bytes of a record that straddles an edge of the range, which
// linesOutsideRange leaves out as a whole.
std::map<uint32_t, uint8_t> memoryOutsideRange(const HexFile& file) {
    std::map<uint32_t, uint8_t> memory = test::memoryMap(file);
    std::erase_if(memory, [](const auto& entry) {
        return entry.first - kConfigurationAddress < kConfigurationRangeSize;
    });
    return memory;
}

class PatchFixture : public testing::TestWithParam<std::string> {};

TEST_P(PatchFixture, WritesTheRangeAndKeepsEverythingElse) {
    const std::string original = fixture(GetParam());
    const HexReading before = readFirmwareHex(original);
    ASSERT_FALSE(before.error) << before.error->message();
    const ConfigurationRange range = exampleRange();

    // The text and the reading must belong together, since the records find their lines by offsets
    // into the text they were read from. The result is therefore read afresh before its records
    // are used.
    const std::string patched = patchIntelHex(original, before.file, kConfigurationAddress, range);
    const HexReading after = readFirmwareHex(patched);
    ASSERT_FALSE(after.error) << after.error->message();

    const auto written = readHexRange(after.file, kConfigurationAddress, range.size());
    for (std::size_t i = 0; i < range.size(); ++i) {
        EXPECT_EQ(written[i], range[i]) << "at 0x" << std::hex << kConfigurationAddress + i;
    }
    EXPECT_EQ(memoryOutsideRange(after.file), memoryOutsideRange(before.file));
    // Equal memory would still allow lines to be reordered or spelled differently, so the text
    // itself is compared too.
    EXPECT_EQ(linesOutsideRange(patched, after.file), linesOutsideRange(original, before.file));

    // One CRLF in the original makes CRLF the rule for every line of the result; with none, a CR
    // before any LF fails.
    const bool crlf = original.find("\r\n") != std::string::npos;
    for (std::size_t i = patched.find('\n'); i != std::string::npos;
         i = patched.find('\n', i + 1)) {
        ASSERT_EQ(i > 0 && patched[i - 1] == '\r', crlf) << "line ending at offset " << i;
    }
    // An original without a capital A to F counts as lower case. The lines that hold range bytes
    // must then have no capital hex letter, and otherwise no small one.
    const bool lowerCase = original.find_first_of("ABCDEF") == std::string::npos;
    for (const HexRecord& record : after.file.records) {
        if (overlapsRange(record)) {
            const std::string_view line(patched.data() + record.textBegin, record.textLength);
            EXPECT_EQ(line.find_first_of(lowerCase ? "ABCDEF" : "abcdef"), std::string::npos)
                << line;
        }
    }
}

TEST_P(PatchFixture, SrecCatReadsThePatchedFileAlike) {
    const auto srecCat = test::srecCatProgram();
    // The skip has to come before any runSrecCat call, because that function dereferences the
    // program's name without testing it.
    if (!srecCat) {
        GTEST_SKIP() << "srec_cat is not installed";
    }
    const std::string original = fixture(GetParam());
    const HexReading before = readFirmwareHex(original);
    ASSERT_FALSE(before.error);
    const ConfigurationRange range = exampleRange();
    test::TemporaryFolder folder;
    test::writeBytes(folder / "patched.hex",
                     patchIntelHex(original, before.file, kConfigurationAddress, range));

    // The crop's upper end is exclusive, so 0x4200 to 0x422F remain. Moving them down to address 0
    // makes the binary output start with the first byte of the range, not with filler for the
    // addresses below it.
    const auto inRange =
        test::runSrecCat(folder / "patched.hex", "-crop 0x4200 0x4230 -offset -0x4200", "-binary");
    ASSERT_TRUE(inRange);
    EXPECT_EQ(*inRange, std::string(range.begin(), range.end()));

    const std::string outside = "-exclude 0x4200 0x4230";
    const auto patchedDump = test::runSrecCat(folder / "patched.hex", outside, "-hex-dump");
    const auto originalDump = test::runSrecCat(test::fixturePath(GetParam()), outside, "-hex-dump");
    ASSERT_TRUE(patchedDump && originalDump);
    EXPECT_EQ(*patchedDump, *originalDump);
}

std::string fixtureTestName(const testing::TestParamInfo<std::string>& fixtureName) {
    // GoogleTest allows only letters, digits and underscores in these names, so the text from the
    // dot on is cut: firmware_16_lf.hex gives firmware_16_lf.
    return fixtureName.param.substr(0, fixtureName.param.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PatchFixture, testing::ValuesIn(test::allFixtures()),
                         fixtureTestName);

TEST(PatchIntelHex, SameBytesLeaveTheTextAsItWas) {
    for (const std::string& name : test::completeFixtures()) {
        SCOPED_TRACE(name);
        const std::string original = fixture(name);
        const HexReading reading = readFirmwareHex(original);
        ASSERT_FALSE(reading.error);
        std::vector<uint8_t> same;
        // Only fixtures that cover the whole range can be used here, as each of the 48 entries is
        // dereferenced and so must hold a byte.
        for (const auto& byte : readHexRange(reading.file, kConfigurationAddress, 48)) {
            same.push_back(*byte);
        }
        EXPECT_EQ(patchIntelHex(original, reading.file, kConfigurationAddress, same), original);
    }
}

// The records a patch writes are those of the calculator's own HEX block.
TEST(PatchIntelHex, SixteenByteRecordsBecomeTheLinesOfTheHexBlock) {
    const std::string original = fixture("firmware_16_crlf.hex");
    const HexReading reading = readFirmwareHex(original);
    const std::string patched =
        patchIntelHex(original, reading.file, kConfigurationAddress, exampleRange());
    EXPECT_NE(patched.find(":020000040000FA\r\n"), std::string::npos);
    EXPECT_NE(patched.find(":02400E00723FFF\r\n"), std::string::npos)
        << "the configuration word's record is untouched";
    // One unbroken search string shows the three range records, the untouched record at 0x4230 and
    // the end record following each other with nothing put in between.
    EXPECT_NE(patched.find(":10420000C800640043003200280021001C0019008F\r\n"
                           ":10421000160014001200100000000000000003004F\r\n"
                           ":104220001E00FF00FF00FF00FF00FF00FF00FF0077\r\n"
                           ":10423000303132333435363738393A3B3C3D3E3F06\r\n"
                           ":00000001FF\r\n"),
              std::string::npos)
        << patched;
}

TEST(PatchIntelHex, AddsMissingBytesBeforeTheEndRecord) {
    struct Case {
        const char* name;
        std::string tail;
    };
    const Case cases[] = {
        // The last address record set 0x10000, so the new records first set 0 again.
        {"firmware_no_eeprom_crlf.hex",
         ":020000040000FA\r\n"
         ":10420000C800640043003200280021001C0019008F\r\n"
         ":10421000160014001200100000000000000003004F\r\n"
         ":104220001E00FF00FF00FF00FF00FF00FF00FF0077\r\n"
         ":00000001FF\r\n"},
        // The middle record is there and gets its new bytes in place.
        {"firmware_partial_lf.hex",
         ":10421000160014001200100000000000000003004F\n"
         ":10420000C800640043003200280021001C0019008F\n"
         ":104220001E00FF00FF00FF00FF00FF00FF00FF0077\n"
         ":00000001FF\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string original = fixture(test.name);
        const HexReading reading = readFirmwareHex(original);
        const std::string patched =
            patchIntelHex(original, reading.file, kConfigurationAddress, exampleRange());
        // Only the end of the text is compared, so a failure here concerns the range records,
        // their order or the end record.
        EXPECT_TRUE(patched.ends_with(test.tail)) << patched;
    }
}

TEST(PatchIntelHex, NewRecordsStopAtSixteenByteBoundaries) {
    // One byte at 0x4208 is there; the rest of 0x4200-0x421F is not.
    const std::string original = ":01420800AA0B\n:00000001FF\n";
    const HexReading reading = readFirmwareHex(original);
    ASSERT_FALSE(reading.error);
    std::vector<uint8_t> bytes(32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    // The line for 0x4208 stays first and gets its new byte 08. The gaps follow: 8 bytes from
    // 0x4200 up to the byte already there, 7 from 0x4209 up to the boundary at 0x4210, then a full
    // 16, which with the one in place makes 32.
    EXPECT_EQ(patchIntelHex(original, reading.file, 0x4200, bytes),
              ":0142080008AD\n"
              ":0842000000010203040506079A\n"
              ":07420900090A0B0C0D0E0F5A\n"
              ":10421000101112131415161718191A1B1C1D1E1F26\n"
              ":00000001FF\n");
}

}  // namespace
}  // namespace korvix
