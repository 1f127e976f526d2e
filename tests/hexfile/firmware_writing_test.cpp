// Writing a configuration into a firmware as the window does it: prepared and
// shown first, written only while the file is the one read, read back and
// checked afterwards, and put back on request only while it is as written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "firmware/eeprom_image.h"
#include "firmware/firmware_writing.h"
#include "firmware/texts.h"
#include "hex_test_files.h"

namespace korvix {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::writeBytes;

// The configuration of firmware_other_*.hex, which firmware_16_*.hex gets
// written into it becomes: every other line stays.
ConfigurationRange otherConfiguration() {
    const HexReading reading = readFirmwareHex(fixture("firmware_other_crlf.hex"));
    const std::vector<std::optional<uint8_t>> bytes =
        readHexRange(reading.file, kConfigurationAddress, kConfigurationRangeSize);
    ConfigurationRange range{};
    for (std::size_t i = 0; i < range.size(); ++i) {
        range[i] = bytes[i].value_or(0);
    }
    return range;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// What another program does to the written file before it is read back, and
// what the check must find.
struct AlteredCase {
    const char* name;
    std::function<void(const fs::path&)> alter;
    bool readError;
    bool hexError;
    bool configurationDiffers;
    bool programDiffers;
};

void PrintTo(const AlteredCase& altered, std::ostream* out) {
    *out << altered.name;
}

void rewrite(const fs::path& file, std::string_view from, std::string_view to) {
    writeBytes(file, replaced(test::fileContents(file), from, to));
}

const uint8_t kOtherProgram[16] = {0x44, 0x20, 0x82, 0x3C, 0xFD, 0xE6, 0xF1, 0xC2,
                                   0x6B, 0x30, 0xF9, 0x0E, 0xC7, 0xDD, 0x01, 0xE5};

const AlteredCase kAlteredCases[] = {
    {"nobody", [](const fs::path&) {}, false, false, false, false},
    // The same records with other line endings: the same firmware.
    {"line endings only",
     [](const fs::path& file) { writeBytes(file, fixture("firmware_other_lf.hex")); }, false, false,
     false, false},
    {"the first configuration record put back",
     [](const fs::path& file) {
         rewrite(file, ":10420000C300620041003100270021001C0018009B",
                 ":10420000EA0075004E003B002F00270021001D0032");
     },
     false, false, true, false},
    {"a configuration record taken away",
     [](const fs::path& file) {
         rewrite(file, ":104220004300FF00FF00FF00FF00FF00FF00FF0052\r\n", "");
     },
     false, false, true, false},
    {"a byte of the program changed",
     [](const fs::path& file) {
         rewrite(file, ":100000004420823CFDE6F1C26B30F90EC7DD01E40D",
                 hexRecord(HexRecordType::Data, 0, kOtherProgram, false));
     },
     false, false, false, true},
    {"a broken line", [](const fs::path& file) { rewrite(file, ":00000001FF", ":00000001FE"); },
     false, true, false, false},
    {"removed", [](const fs::path& file) { fs::remove(file); }, true, false, false, false},
};

class WrittenFirmwareIsReadBack : public ::testing::TestWithParam<AlteredCase> {};

TEST_P(WrittenFirmwareIsReadBack, FindsWhatAnotherProgramChanged) {
    const AlteredCase& altered = GetParam();
    test::TemporaryFolder folder;
    const fs::path file = folder / "fw.hex";
    writeBytes(file, fixture("firmware_16_crlf.hex"));
    FirmwareWrite write(file, {}, ProgramSource::TargetWhenItExists, otherConfiguration());
    ASSERT_FALSE(write.prepared().failed());
    const FirmwareWriting writing = write.commit(nullptr, [&] { altered.alter(file); });
    EXPECT_FALSE(writing.notWritten());
    const WrittenFirmwareCheck& check = writing.check;
    EXPECT_EQ(static_cast<bool>(check.readError), altered.readError);
    EXPECT_EQ(check.hexError.has_value(), altered.hexError);
    EXPECT_EQ(check.configurationDiffers, altered.configurationDiffers);
    EXPECT_EQ(check.programDiffers, altered.programDiffers);
    // The fault is named; what the file holds now is kept where it was read.
    EXPECT_EQ(writtenFirmwareCheckReason(check).empty(), !check.failed());
    if (check.configurationDiffers) {
        ASSERT_TRUE(check.written.configuration);
        EXPECT_EQ(check.written.configuration->codes[0], 0xC3);
        EXPECT_EQ(check.found.configuration.has_value(), check.found.missingAddresses.empty());
    }
    if (check.failed() && !check.readError) {
        EXPECT_EQ(check.bytesFound, test::fileContents(file));
    }
}

INSTANTIATE_TEST_SUITE_P(Alterations, WrittenFirmwareIsReadBack, ::testing::ValuesIn(kAlteredCases),
                         [](const auto& row) {
                             std::string name = row.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// What a prepared write shows is what it writes: the target's configuration
// before, the one after, the bytes it replaces; a target another program
// changed in between is left as that program left it.
TEST(FirmwareWrite, ShowsWhatItWritesAndWritesWhatItShowed) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "fw.hex";
    const std::string before = fixture("firmware_16_crlf.hex");
    writeBytes(file, before);
    {
        FirmwareWrite write(file, {}, ProgramSource::TargetWhenItExists, otherConfiguration());
        ASSERT_FALSE(write.prepared().failed());
        EXPECT_TRUE(write.replacesTarget());
        EXPECT_FALSE(write.changesNothing());
        EXPECT_EQ(write.replacedBytes(), before);
        EXPECT_EQ(write.patchedBytes(), fixture("firmware_other_crlf.hex"));
        EXPECT_EQ(write.configurationBefore()->configuration->codes[0], 0xEA);
        EXPECT_EQ(write.configurationAfter()->configuration->codes[0], 0xC3);
        std::string previous;
        const FirmwareWriting writing = write.commit(&previous);
        EXPECT_FALSE(writing.failed());
        EXPECT_EQ(previous, before);
        EXPECT_EQ(test::fileContents(file), fixture("firmware_other_crlf.hex"));
        // Made once.
        EXPECT_TRUE(write.commit().notWritten());
    }
    {
        // The file already holds it: nothing to write.
        FirmwareWrite write(file, {}, ProgramSource::TargetWhenItExists, otherConfiguration());
        EXPECT_TRUE(write.changesNothing());
    }
    {
        // A new name gets the given firmware's program; nothing is replaced.
        FirmwareWrite write(folder / "new.hex", file, ProgramSource::TargetWhenItExists,
                            otherConfiguration());
        EXPECT_FALSE(write.replacesTarget());
        EXPECT_FALSE(write.changesNothing());
        EXPECT_FALSE(write.configurationBefore()->configuration->codes.empty());
        EXPECT_FALSE(write.commit().failed());
        EXPECT_EQ(test::fileContents(folder / "new.hex"), fixture("firmware_other_crlf.hex"));
    }
    writeBytes(file, before);
    FirmwareWrite write(file, {}, ProgramSource::TargetWhenItExists, otherConfiguration());
    ASSERT_FALSE(write.prepared().failed());
    // Another program writes its own build while the user looks at the changes.
    const std::string newer = fixture("firmware_16_lf.hex");
    writeBytes(folder / "newer.hex", newer);
    fs::rename(folder / "newer.hex", file);
    const FirmwareWriting writing = write.commit();
    EXPECT_EQ(writing.writeError.problem, FileProblem::ChangedSinceRead);
    EXPECT_EQ(test::fileContents(file), newer);
}

// Undo: the previous bytes go back only while the file holds exactly what
// was written.
TEST(RestoreFirmware, OnlyWhileTheFileIsAsWritten) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "fw.hex";
    const std::string previous = fixture("firmware_16_crlf.hex");
    const std::string written = fixture("firmware_other_crlf.hex");

    writeBytes(file, written);
    FirmwareRestoring restoring = restoreFirmware(file, written, previous);
    EXPECT_FALSE(restoring.failed());
    EXPECT_EQ(test::fileContents(file), previous);

    for (const std::string& other : {fixture("firmware_other_lf.hex"), written + "\r\n"}) {
        writeBytes(file, other);
        restoring = restoreFirmware(file, written, previous);
        EXPECT_TRUE(restoring.changedSinceWritten);
        EXPECT_FALSE(restoring.readError || restoring.writeError);
        EXPECT_EQ(test::fileContents(file), other);
    }
    fs::remove(file);
    restoring = restoreFirmware(file, written, previous);
    EXPECT_TRUE(restoring.changedSinceWritten);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace korvix
