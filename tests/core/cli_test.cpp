/*
 * Runs the command-line tool inside the test process and checks its exit status, its output and
 * its error text. Each test hands a word list to one helper, which captures both streams, so no
 * process is started. Status 0 means success, 2 means input the tool rejects, and 1 means a file
 * it could not write. The tests at the end use a temporary folder to check that output files match
 * standard output and that rejected input leaves existing files untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "tests/support/temporary_folder.h"

namespace korvix::cli {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun run(const std::vector<std::string>& words) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runTool(words, out, err);
    return {status, out.str(), err.str()};
}

TEST(Tool, CodesListsEveryLedWithItsEffectiveThreshold) {
    const ToolRun r = run({"codes"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The tab-separated columns are LED, code in decimal, code in hex and effective threshold. The
    // code is a whole number, so the default 500 becomes code 234 and comes back as 501.
    EXPECT_EQ(r.out.substr(0, 27), "1\t234\tEA\t501\n2\t117\t75\t1002\n");
    EXPECT_NE(r.out.find("12\t20\t14\t5859\n"), std::string::npos);

    // Thresholds may be decimal or hex with a $ or 0x prefix: $1F4 is 500 and 0x5DC is 1500. LED 1
    // gets code 0, which has no effective threshold, hence the "-". Code 1172 exceeds a byte, but
    // this command only warns and still returns 0.
    const ToolRun high = run({"codes", "--thresholds", "234375,100,$1F4,0x5DC,5,6,7,8,9,10,11,12"});
    EXPECT_EQ(high.status, 0);
    EXPECT_EQ(high.out.substr(0, 20), "1\t0\t00\t-\n2\t1172\t494\t");
    EXPECT_NE(high.out.find("3\t234\tEA\t501\n4\t78\t4E\t1502\n"), std::string::npos);
    EXPECT_NE(high.err.find("warning: the code of LED 2 is 1172 (494)"), std::string::npos);
}

TEST(Tool, LineAndSourceMatchTheWindow) {
    // Covers both option forms, with a blank and with "=". Filter 7 becomes the bit 1 << 7 = 80
    // hex, and peak 3060 / 12 = 255 gives FF.
    EXPECT_EQ(run({"line", "--filter", "7", "--peak=3060"}).out,
              "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  80  FF\n");
    const ToolRun source = run({"source", "--mode", "8"});
    EXPECT_EQ(source.status, 0);
    EXPECT_EQ(source.out.substr(0, 20), "$01,_   ; 500 y.e.\r\n");
    EXPECT_EQ(source.out.size(), 272u);
}

TEST(Tool, HexWritesTheBlockInWindows1251WithCrLf) {
    const ToolRun r = run({"hex"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, 8), "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5");
    // The header takes 43 single-byte characters plus CR LF, so the first record starts at offset
    // 45. In UTF-8 the Cyrillic letters would take two bytes each and shift it.
    EXPECT_EQ(r.out.substr(45, 45), ":10420000EA0075004E003B002F00270021001D0032\r\n");
    EXPECT_TRUE(r.out.ends_with("\r\n:00000001FF\r\n"));
}

TEST(Tool, BadInputIsOneLineAndStatusTwo) {
    // Each message is only a fragment that must occur in the error line. Peak stops at 3065
    // because 3065 / 12 rounds to 255, while 3066 / 12 = 255.5 rounds to 256 and no longer fits in
    // a byte.
    const struct {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"codes", "--colour", "red"}, "unknown option '--colour'"},
        {{"codes", "--mode"}, "option --mode needs a value"},
        {{"codes", "--mode", "1", "--mode", "2"}, "given twice"},
        {{"codes", "--mode", "9"}, "--mode 9 is out of range (0 to 8)"},
        {{"codes", "--mode", "-1"}, "out of range"},
        {{"codes", "--filter", "8"}, "--filter 8 is out of range (0 to 7)"},
        {{"codes", "--mode", "one"}, "'one' is not an integer"},
        {{"codes", "--thresholds", "1,2,3"}, "exactly 12 comma-separated values, got 3"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,12,13"}, "got 13"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,"}, "'' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11, 12"}, "' 12' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,0,6,7,8,9,10,11,12"},
         "threshold of LED 5 is 0, below 1"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,-12"}, "LED 12 is -12"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,2147483648"}, "is not an integer"},
        {{"codes", "--peak", "3066"}, "(0 to 3065 ms)"},
        {{"codes", "--peak", "-1"}, "(0 to 3065 ms)"},
        {{"codes", "--output", "x.txt"}, "--output is not used by the command codes"},
        {{"line", "extra"}, "unexpected argument 'extra'"},
        {{"hex", "--thresholds", "500,100,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000"},
         "the code of LED 2 is 1172 (494), which does not fit in one EEPROM byte"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.words);
        std::string call;
        for (const auto& w : c.words) {
            call += w + " ";
        }
        EXPECT_EQ(r.status, 2) << call;
        EXPECT_EQ(r.out, "") << call;
        EXPECT_TRUE(r.err.starts_with("korvix-config: ")) << call << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << call << r.err;
        // Exactly one newline proves that the error stays on a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << call << r.err;
    }
}

TEST(Tool, HelpExplainsEveryCommandAndOption) {
    const ToolRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"codes", "line", "source", "hex", "--thresholds", "--mode", "--filter",
                             "--peak", "--output", "Exit status"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

class ToolOutputFile : public ::testing::Test {
protected:
    test::TemporaryFolder m_folder;
};

TEST_F(ToolOutputFile, WritesTheSameBytesAsStandardOutput) {
    const auto file = m_folder / "Config_EEPROM_Korvix.txt";
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the tool runs.
    std::ofstream(file) << "an older, longer file that must disappear completely\n";
    const ToolRun r = run({"hex", "--output", file.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(test::fileContents(file), run({"hex"}).out);
}

TEST_F(ToolOutputFile, BadInputLeavesTheOldFileAlone) {
    const auto file = m_folder / "Config_EEPROM_Korvix.txt";
    std::ofstream(file) << "old";
    // Two kinds of rejection are tried: a peak outside its range, and thresholds that are valid
    // numbers but give codes too large for a byte.
    EXPECT_EQ(run({"hex", "--peak", "5000", "--output", file.string()}).status, 2);
    EXPECT_EQ(
        run({"hex", "--thresholds", "100,1,1,1,1,1,1,1,1,1,1,1", "--output", file.string()}).status,
        2);
    EXPECT_EQ(test::fileContents(file), "old");
    EXPECT_EQ(run({"source", "--mode", "12", "--output", (m_folder / "new.txt").string()}).status,
              2);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "new.txt"));
}

TEST_F(ToolOutputFile, AnUnwritableFileIsStatusOne) {
    // The parent folder does not exist, so valid input still fails at the writing step and gives 1
    // instead of 2.
    const ToolRun r = run({"source", "--output", (m_folder / "missing" / "x.txt").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace korvix::cli
