// codes, line, source and hex: the window's results, byte for byte, from the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temporary_folder.h"
#include "tool_run.h"

namespace korvix::test {
namespace {

// The lines of LED 5 to LED 12 of the default codes.
std::string defaultCodesFromLed5() {
    // The line break in the search text ties the 5 to the start of a line. Without it the search
    // would stop early, at the "75" in LED 2's line (code 117, text 75). The + 1 then drops that
    // line break from the result, so it can follow a line that already ends with one.
    return std::string(kDefaultCodes.substr(kDefaultCodes.find("\n5\t") + 1));
}

struct Call {
    std::vector<std::string> words;
    std::string out;
};

// Compares the output byte for byte and wants nothing on standard error, so a call that succeeds
// with a warning does not belong here. CodesOutsideTheFirmwareRange runs the tool itself for that
// reason.
void expectOutputs(const std::vector<Call>& calls) {
    for (const Call& call : calls) {
        const ToolRun run = runTool(call.words);
        EXPECT_EQ(run.status, 0) << callText(call.words) << "\n" << run.err;
        EXPECT_EQ(run.out, call.out) << callText(call.words);
        EXPECT_EQ(run.err, "") << callText(call.words);
    }
}

// The last call spells out the options and must give the same line as the bare command, which ties
// these values to the tool's defaults.
TEST(CalculationCommands, DefaultsGiveWhatTheWindowShowsAndSaves) {
    expectOutputs({
        {{"codes"}, std::string(kDefaultCodes)},
        {{"line"}, std::string(kDefaultLine)},
        {{"source"}, std::string(kDefaultSource)},
        {{"hex"}, std::string(kDefaultHexBlock)},
        {{"line", "--thresholds=500,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000",
          "--mode=0", "--filter=0", "--peak=500"},
         std::string(kDefaultLine)},
    });
}

// Every form the window's boxes accept reads as the same threshold.
TEST(CalculationCommands, ThresholdsReadAsTheWindowsBoxesReadThem) {
    // All of these are 500, as 1F4 is 256 + 240 + 4. A leading zero does not mean octal: 0500 read
    // that way would be 320, and LED 1 would get the code 366 instead of 234.
    for (const char* first : {"500", "+500", "0500", "$1F4", "$1f4", "0x1F4", "0X1f4", "$001F4"}) {
        expectOutputs({{{"line", "--thresholds",
                         std::string(first) + ",1000,1500,2000,2500,3000,3500,4000,4500,5000,"
                                              "5500,6000"},
                        std::string(kDefaultLine)}});
    }
}

// Halves round to the even neighbour, in the codes and in the peak byte.
TEST(CalculationCommands, CodesAndSettingsBytesOfOtherConfigurations) {
    const std::string defaultCodes = "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00";
    // In mode 0 the expected codes fit 117187.5 / threshold: 78125 gives 1.5 and 46875 gives 2.5,
    // and both become 2. The peak byte fits time / 12: 6 gives 0.5 and so 0, while 18 (1.5) and 30
    // (2.5) both give 2. The filter byte has one bit set, at the place of the index: 0 gives 01, 3
    // gives 08, 7 gives 80. The last column of codes is worked back from the code, so 78125 comes
    // out as 58594.
    expectOutputs({
        {{"line", "--filter", "7", "--peak=3060"}, defaultCodes + "  80  FF\n"},
        {{"line", "--peak", "3065"}, defaultCodes + "  01  FF\n"},
        {{"line", "--peak", "0"}, defaultCodes + "  01  00\n"},
        {{"line", "--peak", "6"}, defaultCodes + "  01  00\n"},
        {{"line", "--peak", "17"}, defaultCodes + "  01  01\n"},
        {{"line", "--peak", "18"}, defaultCodes + "  01  02\n"},
        {{"line", "--peak", "30"}, defaultCodes + "  01  02\n"},
        {{"line", "--mode", "6", "--thresholds", "10,20,30,40,50,60,70,80,90,100,110,120",
          "--filter", "3", "--peak", "800"},
         "C3  62  41  31  27  21  1C  18  16  14  12  10  00  00  00  08  43\n"},
        {{"line", "--mode", "8"},
         "01  01  00  00  00  00  00  00  00  00  00  00  00  00  00  01  2A\n"},
        {{"codes", "--thresholds",
          "78125,46875,117188,117187,2500,3000,3500,4000,4500,5000,"
          "5500,6000"},
         "1\t2\t02\t58594\n2\t2\t02\t58594\n3\t1\t01\t117188\n4\t1\t01\t117188\n" +
             defaultCodesFromLed5()},
    });
}

// A code above FF is written whole, in every text but the HEX block, and a
// code above 250 is warned about; a code of 0 stands for no threshold.
TEST(CalculationCommands, CodesOutsideTheFirmwareRange) {
    // LED 1 comes to exactly 0.5 and rounds to the even 0, so codes shows "-" for its threshold.
    // LED 2 comes to 1171.875, hence 1172 or hex 494. LED 3 and LED 4 are 500 and 1500 in the two
    // hex notations.
    const std::vector<std::string> options = {
        "--thresholds", "234375,100,$1F4,0x5DC,2500,3000,3500,4000,4500,5000,5500,6000"};
    const std::string warning =
        "korvix-config: warning: the code of LED 2 is 1172 (494), above 250: raise its threshold\n";

    const ToolRun codes = runTool(withOptions({"codes"}, options));
    EXPECT_EQ(codes.status, 0);
    EXPECT_EQ(codes.out, "1\t0\t00\t-\n2\t1172\t494\t100\n3\t234\tEA\t501\n4\t78\t4E\t1502\n" +
                             defaultCodesFromLed5());
    EXPECT_EQ(codes.err, warning);

    const ToolRun line = runTool(withOptions({"line"}, options));
    EXPECT_EQ(line.out, "00  494  EA  4E  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A\n");
    EXPECT_EQ(line.err, warning);

    // Unlike codes, which shows the threshold worked back from the code, source writes the
    // thresholds as they were given, even the one whose code is 0.
    const ToolRun source = runTool(withOptions({"source"}, options));
    EXPECT_TRUE(source.out.starts_with("$00,_   ; 234375 y.e.\r\n$494,_   ; 100 y.e.\r\n"))
        << source.out;
    EXPECT_EQ(source.err, warning);

    // What is a warning for the other commands is an error here, because the block has one byte
    // per code. The error takes the place of the warning, and nothing of the block is written
    // before it.
    const ToolRun hex = runTool(withOptions({"hex"}, options));
    EXPECT_EQ(hex.status, 2);
    EXPECT_EQ(hex.out, "");
    EXPECT_EQ(hex.err,
              "korvix-config: the code of LED 2 is 1172 (494), which does not fit in one EEPROM "
              "byte: raise its threshold\n");
}

TEST(CalculationCommands, BadInputIsOneLineAndStatusTwo) {
    // The message is searched for as a part of the error, so one row holds a long text in full and
    // its neighbours just the part that differs. An empty list counts as one empty value, and a
    // comma at the end adds an empty twelfth. The peak time 3066 is the first one refused: 3066 /
    // 12 is 255.5, which rounds to 256.
    const struct {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"codes", "--colour", "red"}, "unknown option '--colour'"},
        {{"codes", "--mode"}, "option --mode needs a value"},
        {{"codes", "--mode", "1", "--mode=2"}, "option --mode is given twice"},
        {{"codes", "--mode", "9"}, "--mode 9 is out of range (0 to 8)"},
        {{"codes", "--mode", "-1"}, "--mode -1 is out of range (0 to 8)"},
        {{"codes", "--filter", "8"}, "--filter 8 is out of range (0 to 7)"},
        {{"codes", "--mode", "one"},
         "--mode: 'one' is not an integer (decimal, $hex or 0xhex, from -2147483648 to "
         "2147483647)"},
        {{"codes", "--thresholds", "1,2,3"},
         "--thresholds needs exactly 12 comma-separated values, got 3"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,12,13"}, "got 13"},
        {{"codes", "--thresholds", ""}, "got 1"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,"}, "'' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11, 12"}, "' 12' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,12abc"}, "'12abc' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,$"}, "'$' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,0x"}, "'0x' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,2147483648"},
         "'2147483648' is not an integer"},
        {{"codes", "--thresholds", "1,2,3,4,0,6,7,8,9,10,11,12"},
         "the threshold of LED 5 is 0, below 1"},
        {{"codes", "--thresholds", "1,2,3,4,5,6,7,8,9,10,11,-12"},
         "the threshold of LED 12 is -12, below 1"},
        {{"codes", "--peak", "3066"},
         "--peak 3066 ms does not fit the peak-indicator byte (0 to 3065 ms)"},
        {{"codes", "--peak", "-1"}, "--peak -1 ms does not fit"},
        {{"codes", "--output", "x.txt"}, "option --output is not used by the command codes"},
        {{"line", "extra"}, "unexpected argument 'extra'"},
        {{"hex", "--thresholds", "500,100,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000"},
         "the code of LED 2 is 1172 (494), which does not fit in one EEPROM byte"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.words);
        const std::string call = callText(c.words);
        EXPECT_EQ(run.status, 2) << call;
        EXPECT_EQ(run.out, "") << call;
        EXPECT_TRUE(run.err.starts_with("korvix-config: ")) << call << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << call << "\n" << run.err;
        // One line break means that the tool stops at the first fault and adds no usage text after
        // it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << call << "\n" << run.err;
    }
}

class OutputFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the tests do not share this member.
    TemporaryFolder m_folder;
};

TEST_F(OutputFile, HoldsTheBytesOfStandardOutput) {
    const auto file = m_folder / "Config_EEPROM_Korvix.txt";
    std::ofstream(file) << "an older, longer file that must disappear completely\n";
    // Both commands write to the same path, so the second run also has to replace what the first
    // one left. The stream above is a temporary, closed at the end of its statement, before the
    // tool opens the file.
    for (const auto& [command, bytes] :
         {std::pair{"hex", kDefaultHexBlock}, std::pair{"source", kDefaultSource}}) {
        const ToolRun run = runTool({command, "--output", file.string()});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.out, "") << command;
        EXPECT_EQ(fileContents(file), bytes) << command;
    }
}

TEST_F(OutputFile, BadInputLeavesTheOldFileAlone) {
    const auto file = m_folder / "Config_EEPROM_Korvix.txt";
    std::ofstream(file) << "old";
    // These faults show up in the calculation, not while the words are read: 5000 ms would need
    // the byte 417, and a threshold of 100 the code 1172. The output file must not be opened for
    // writing until the whole text is known, or the old contents would be lost.
    EXPECT_EQ(runTool({"hex", "--peak", "5000", "--output", file.string()}).status, 2);
    EXPECT_EQ(
        runTool({"hex", "--thresholds", "100,1,1,1,1,1,1,1,1,1,1,1", "--output", file.string()})
            .status,
        2);
    EXPECT_EQ(fileContents(file), "old");
    // A refused call must not leave a new, empty file behind either.
    EXPECT_EQ(
        runTool({"source", "--mode", "12", "--output", (m_folder / "new.txt").string()}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "new.txt"));
}

TEST_F(OutputFile, AnUnwritableFileIsStatusOne) {
    // The folder "missing" is not created, so opening the file fails whatever rights the user has.
    // Status 1 sets a failed write apart from bad input, which is 2. The reason after the last
    // colon comes from the system, so the check stops before it.
    const auto file = m_folder / "missing" / "x.txt";
    const ToolRun run = runTool({"source", "--output", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("korvix-config: cannot write " + file.string() + ": "))
        << run.err;
}

}  // namespace
}  // namespace korvix::test
