// Names that Windows treats apart: names longer than its old limit of 260
// characters, and the names it keeps for devices in every folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_test_bytes.h"
#include "files/files.h"
#include "temporary_folder.h"

namespace korvix {
namespace {

namespace fs = std::filesystem;
using test::entriesOf;
using test::kNewer;
using test::kOlder;

// A firmware in folders so deep that its whole name has more than 300
// characters: made, replaced, held and read like any other.
TEST(WindowsNames, PastTheOldLimitOf260Characters) {
    test::TemporaryFolder folder;
    fs::path deep = fs::absolute(folder.path()).make_preferred();
    while (deep.native().size() < 300) {
        deep /= std::wstring(50, L'd');
    }
    // The test makes and removes its folders through the \\?\ form itself:
    // the test program is not marked as knowing long names.
    const fs::path longDeep = L"\\\\?\\" + deep.native();
    fs::create_directories(longDeep);
    const fs::path firmware = deep / L"korvix.hex";
    ASSERT_GT(firmware.native().size(), 300u);

    // A fault shows as its problem and the system's words.
    const auto said = [](const FileError& error) {
        return std::to_string(static_cast<int>(error.problem)) + " " + error.system.message();
    };
    FileError error = writeFileSafely(firmware, kOlder);
    ASSERT_FALSE(error) << said(error);
    EXPECT_EQ(readFirmwareFile(firmware).bytes, kOlder);
    error = writeFileSafely(firmware, kNewer);
    ASSERT_FALSE(error) << said(error);
    HeldFile held;
    error = held.hold(firmware);
    ASSERT_FALSE(error) << said(error);
    EXPECT_EQ(held.read().bytes, kNewer);
    error = held.write(kOlder);
    EXPECT_FALSE(error) << said(error);
    EXPECT_EQ(readFirmwareFile(firmware).bytes, kOlder);
    std::error_code ignored;
    fs::remove_all(L"\\\\?\\" + fs::absolute(folder.path()).make_preferred().native(), ignored);
}

// NUL takes every byte as /dev/null does; the other device names, with or
// without an extension or a colon and in any folder, are refused as devices, and no
// file is made under them.
TEST(WindowsNames, DeviceNamesAreNoFiles) {
    const struct {
        const char* name;
        FileProblem write;
    } cases[] = {
        {"NUL", FileProblem::None},
        {"nul.hex", FileProblem::None},
        {"AUX", FileProblem::DeviceName},
        {"aux.hex", FileProblem::DeviceName},
        {"COM1", FileProblem::DeviceName},
        {"con", FileProblem::DeviceName},
        {"LPT3.txt", FileProblem::DeviceName},
        {"PRN", FileProblem::DeviceName},
        // A colon after the name names the device too.
        {"NUL:", FileProblem::None},
        {"nul:", FileProblem::None},
        {"COM1:", FileProblem::DeviceName},
        {"AUX:", FileProblem::DeviceName},
        {"CON:", FileProblem::DeviceName},
        {"LPT1:", FileProblem::DeviceName},
        {"sub\\COM1:", FileProblem::DeviceName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        EXPECT_EQ(writeFileSafely(folder / c.name, kNewer).problem, c.write);
        EXPECT_EQ(readFirmwareFile(folder / c.name).error.problem, FileProblem::NotAFile);
        EXPECT_TRUE(entriesOf(folder.path()).empty());
    }
    EXPECT_EQ(writeFileSafely("NUL", kNewer).problem, FileProblem::None);
}

}  // namespace
}  // namespace korvix
