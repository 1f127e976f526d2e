// patch, read and check on the firmware-shaped HEX files of tests/hexfile/fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/command_steps.h"
#include "firmware/eeprom_image.h"
#include "hex_test_files.h"
#include "numbers/code_text.h"
#include "numbers/settings.h"
#include "numbers/tables.h"
#include "tool_run.h"

namespace korvix::test {
namespace {

// Runs the command-line tool through runTool and checks its exit status, both output streams and
// the files it leaves on disk. The round-trip test feeds the output of patch to read and the
// option line of read back to patch; the other tests walk tables of bad inputs, check summaries,
// file names, diffs and backups, one tool run or more per row. Tests that write files do so in a
// TemporaryFolder, and the fixtures serve as input. kSettings is shared by the round trip and the
// srec_cat comparison, while linesOf, splitWords and modeOption turn printed text or option lists
// into the pieces those tests need.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Splits at runs of whitespace with no notion of quotes, so it suits the option line of read only
// as long as no option value there holds a space.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// One set of options for patch, codes and hex, with the filter number that read is expected to
// report for them.
struct Settings {
    const char* name;
    std::vector<std::string> options;
    // Index into kFilterEntries, 0 to 7. It repeats the value after --filter in options, or the
    // tool's default where that is absent, so the two must be changed together.
    int filter;
};

// The empty first row exercises the defaults of the tool. The others differ in mode, filter and
// peak time, and each gives twelve thresholds, one per LED. Values follow their option as separate
// words, because modeOption doesn't recognise the form --mode=6.
const Settings kSettings[] = {
    {"defaults", {}, 0},
    {"rpm at 1.5 pulses, slow filter, no peak time",
     {"--thresholds", "700,1400,2100,2800,3500,4200,4900,5600,6300,7000,7700,8400", "--mode", "1",
      "--filter", "7", "--peak", "0"},
     7},
    {"hertz, longest peak time",
     {"--thresholds", "10,20,30,40,50,60,70,80,90,100,110,120", "--mode", "6", "--filter", "3",
      "--peak", "3065"},
     3},
    {"km/h at 10 pulses per metre",
     {"--thresholds", "5,10,15,20,30,40,50,60,80,100,120,140", "--mode", "8", "--filter", "5",
      "--peak", "250"},
     5},
};

// The options of a settings row without --mode: read takes only that one.
std::vector<std::string> modeOption(const Settings& settings) {
    // Comparing i + 1 with the size keeps the read of options[i + 1] in range and copes with an
    // empty list, where size() - 1 would wrap around to a huge number.
    for (std::size_t i = 0; i + 1 < settings.options.size(); ++i) {
        if (settings.options[i] == "--mode") {
            return {"--mode", settings.options[i + 1]};
        }
    }
    // Without a mode in the row, read runs on its own default, just as patch did.
    return {};
}

// A full circle for each fixture and settings row: patch writes a file, read prints it, and the
// printed options must patch the fixture into the same bytes again.
TEST(PatchAndRead, ReadGivesBackWhatPatchWrote) {
    TemporaryFolder folder;
    // Both files are overwritten in each round, so a comparison holds only for the round that has
    // just written them.
    const std::string patched = (folder / "patched.hex").string();
    const std::string again = (folder / "again.hex").string();
    for (const std::string& name : allFixtures()) {
        for (const Settings& settings : kSettings) {
            SCOPED_TRACE(name + ", " + settings.name);
            const ToolRun patch = runTool(withOptions(
                {"patch", fixturePath(name).string(), "--output", patched}, settings.options));
            ASSERT_EQ(patch.status, 0) << patch.err;

            // The file holds codes without their unit, so read has to be told the mode that patch
            // was given.
            const ToolRun read = runTool(withOptions({"read", patched}, modeOption(settings)));
            ASSERT_EQ(read.status, 0) << read.err;
            const std::vector<std::string> lines = linesOf(read.out);
            ASSERT_EQ(lines.size(), 15u) << read.out;

            // The twelve LED lines are those of codes for the same settings.
            const ToolRun codes = runTool(withOptions({"codes"}, settings.options));
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12),
                      linesOf(codes.out));
            // The filter byte has a single bit set, at the position of the filter number: filter 3
            // gives 1 << 3 = 8, printed as 08.
            EXPECT_EQ(lines[12],
                      "filter\t" + codeText(1 << settings.filter) + "\t" +
                          std::string(kFilterEntries[static_cast<std::size_t>(settings.filter)]));

            // The option line writes the very same file again, and reads back the same.
            const ToolRun patchAgain = runTool(withOptions(
                {"patch", fixturePath(name).string(), "--output", again}, splitWords(lines[14])));
            ASSERT_EQ(patchAgain.status, 0) << lines[14] << ": " << patchAgain.err;
            // Bytes are compared, not option values, because a value read back may differ from the
            // one first given. Peak times go in steps of 12 ms, so the 250 of the last settings
            // row has no exact code.
            EXPECT_EQ(fileContents(again), fileContents(patched)) << lines[14];
            // Word 3 of the option line is taken as the mode, which relies on the line starting
            // with --thresholds, its list and --mode, in that order.
            const ToolRun readAgain = runTool({"read", again, "--mode", splitWords(lines[14])[3]});
            EXPECT_EQ(readAgain.out, read.out);
        }
    }
}

TEST(PatchAndRead, PatchWritesStandardOutputOrTheInputFileItself) {
    TemporaryFolder folder;
    const std::string firmware = (folder / "firmware.hex").string();
    const std::string original = fixture("firmware_16_crlf.hex");
    // A working copy, because the last step overwrites its own input.
    writeBytes(firmware, original);
    // The two literals join into one argument of twelve thresholds. They must differ from what the
    // fixture holds: its LED 1 has the code EA, about 501 rpm, against the 480 here. Otherwise the
    // check for changed output would fail.
    const std::vector<std::string> options = {"--thresholds",
                                              "480,960,1440,1920,2400,2880,3360,3840,4320,4800,"
                                              "5280,5760"};

    const ToolRun toStandardOutput = runTool(withOptions({"patch", firmware}, options));
    ASSERT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_NE(toStandardOutput.out, original);
    // Without --output the input file must stay as it was.
    EXPECT_EQ(fileContents(firmware), original);

    const ToolRun dash = runTool(withOptions({"patch", firmware, "--output", "-"}, options));
    ASSERT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, toStandardOutput.out);

    // This comes last because it replaces the input of the two runs before it. Its result must
    // equal their output, which shows that the input was read completely before it was
    // overwritten.
    const ToolRun inPlace =
        runTool(withOptions({"patch", firmware, "--output", firmware}, options));
    ASSERT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(fileContents(firmware), toStandardOutput.out);
    // The distance between a directory iterator and the end iterator is the number of entries,
    // here just firmware.hex.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

// srec_cat, an independent reader, finds the configuration in what patch and hex write.
TEST(PatchAndRead, SrecCatReadsTheRangeOfPatchAndHex) {
    // GTEST_SKIP returns from the test, so nothing below runs without the program.
    if (!srecCatProgram()) {
        GTEST_SKIP() << "srec_cat is not installed";
    }
    TemporaryFolder folder;
    const std::string written = (folder / "written.hex").string();
    for (const Settings& settings : kSettings) {
        SCOPED_TRACE(settings.name);
        // The expected bytes come from calling the library functions in this process, with the
        // same options the tool gets below. Parsing needs a command word, and codes takes all of
        // these options.
        const std::optional<EepromImage> image = eepromImage(cli::firmwareSettings(
            cli::readEntries(cli::parseCommandLine(withOptions({"codes"}, settings.options)))));
        // The optional must hold an image before the next line dereferences it.
        ASSERT_TRUE(image);
        const ConfigurationRange range = configurationRange(*image);
        const std::string expected(range.begin(), range.end());

        std::vector<std::pair<std::string, std::string>> files;
        // Each patch overwrites the same file, so its content is kept in memory and written out
        // again just before srec_cat reads it.
        for (const std::string& name : allFixtures()) {
            const ToolRun patch = runTool(withOptions(
                {"patch", fixturePath(name).string(), "--output", written}, settings.options));
            ASSERT_EQ(patch.status, 0) << patch.err;
            files.emplace_back(name, fileContents(written));
        }
        const ToolRun hex = runTool(withOptions({"hex"}, settings.options));
        ASSERT_EQ(hex.status, 0) << hex.err;
        // srec_cat reads records only: the block's header line goes.
        files.emplace_back("hex block", hex.out.substr(hex.out.find('\n') + 1));

        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            writeBytes(written, bytes);
            // The end of the crop is exclusive, so 0x4200 to 0x4230 keeps the 48 bytes
            // 0x4200-0x422F. The offset then moves them to address 0, because binary output places
            // bytes by address and would otherwise begin with a gap of 0x4200 bytes.
            EXPECT_EQ(runSrecCat(written, "-crop 0x4200 0x4230 -offset -0x4200", "-binary"),
                      expected);
        }
    }
}

struct BadInput {
    // More than a label: the names "folder" and "missing file" decide below how the input is set
    // up, so renaming those rows changes what they test.
    const char* name;
    std::string content;  // written to the input file, unless the input is a folder or missing
    // Empty when the input file itself is at fault. The loop then also expects its path in the
    // message and the same words from read, check and diff.
    std::vector<std::string> options;
    // A part of the error line, found anywhere in it, so the path in front of it needn't be
    // spelled out.
    const char* message;
};

// Every kind of bad input: exit status 2, one line naming the file (and the
// line), and an existing output file keeps its bytes, a new one is never created.
TEST(PatchAndRead, BadInputChangesNoFile) {
    // A valid record of 43 characters: colon, count 10, address 4200, type 00, 16 data bytes and
    // the checksum 8F. The rows cut it by position: substr(0, 41) drops the checksum, and
    // replacing index 20 puts the fault at column 21, as columns count from 1.
    const std::string record = ":10420000C800640043003200280021001C0019008F";
    // Each row breaks one rule, with valid checksums where another fault is meant to be met. In
    // the row on codes above FF, a code is about 117187 divided by the rpm, so 100 rpm gives 1172,
    // more than the 255 a byte can hold.
    const BadInput cases[] = {
        {"missing file", "", {}, "cannot read "},
        {"folder", "", {}, "it is a folder"},
        {"no start code",
         record + "\n4210\n:00000001FF\n",
         {},
         ", line 2: the line does not start"},
        {"odd digits", record + "0\n:00000001FF\n", {}, ", line 1: an odd number"},
        {"not hex",
         record.substr(0, 20) + "x" + record.substr(21) + "\n",
         {},
         "\"x\" at column 21"},
        {"byte count", ":0F" + record.substr(3) + "\n", {}, ", line 1: the byte count 0F"},
        {"checksum", record.substr(0, 41) + "00\n:00000001FF\n", {}, ", line 1: wrong checksum 00"},
        {"record type", ":00000007F9\n:00000001FF\n", {}, ", line 1: unknown record type 07"},
        {"after the end", ":00000001FF\r\n" + record + "\r\n", {}, ", line 2: data after the end"},
        {"byte order mark",
         "\xEF\xBB\xBF" + record + "\n:00000001FF\n",
         {},
         ", line 1: the file starts with a UTF-8 byte order mark (EF BB BF)"},
        {"address given twice",
         record + "\n:02420800112281\n:00000001FF\n",
         {},
         ", line 2: the address 0x4208 is given again; line 1 gave it first"},
        {"second start address",
         ":0400000300001234B3\n:0400000500001234B1\n:00000001FF\n",
         {},
         ", line 2: a second start address record"},
        {"address field not 0000",
         ":020100040001F8\n:00000001FF\n",
         {},
         ", line 1: an extended linear address record (type 04) with the address field 0100"},
        {"no end", record + "\n", {}, ", line 1: the file ends here without an end-of-file"},
        {"code above FF",
         fixture("firmware_16_lf.hex"),
         {"--thresholds", "100,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000"},
         "the code of LED 1 is 1172"},
        {"bad option", fixture("firmware_16_lf.hex"), {"--peak", "4000"}, "--peak 4000"},
    };
    TemporaryFolder folder;
    const std::filesystem::path existing = folder / "existing.hex";
    const std::filesystem::path fresh = folder / "fresh.hex";
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.name);
        const std::filesystem::path input = folder / "input.hex";
        // The previous row may have left a file or a folder under this name; remove_all clears
        // either and accepts a missing one.
        std::filesystem::remove_all(input);
        // string_view makes this a comparison of text; two const char pointers would be compared
        // by address.
        if (std::string_view(bad.name) == "folder") {
            std::filesystem::create_directory(input);
        } else if (std::string_view(bad.name) != "missing file") {
            writeBytes(input, bad.content);
        }
        // Written anew for each row, so a row that damaged the file can't affect the next one.
        writeBytes(existing, "older bytes");
        for (const std::filesystem::path& output : {existing, fresh}) {
            const ToolRun patch = runTool(
                withOptions({"patch", input.string(), "--output", output.string()}, bad.options));
            EXPECT_EQ(patch.status, 2);
            EXPECT_EQ(patch.out, "");
            EXPECT_NE(patch.err.find(bad.message), std::string::npos) << patch.err;
            EXPECT_EQ(std::count(patch.err.begin(), patch.err.end(), '\n'), 1) << patch.err;
            if (bad.options.empty()) {
                EXPECT_NE(patch.err.find(input.string()), std::string::npos) << patch.err;
                // read and check meet the same fault in the same words.
                for (const char* command : {"read", "check"}) {
                    const ToolRun other = runTool({command, input.string()});
                    EXPECT_EQ(other.status, 2) << command;
                    EXPECT_EQ(other.err, patch.err) << command;
                }
                // The first file is valid, so the message must be about the second, worded exactly
                // as patch words it.
                const ToolRun diff =
                    runTool({"diff", fixturePath("firmware_16_lf.hex").string(), input.string()});
                EXPECT_EQ(diff.status, 2) << "diff";
                EXPECT_EQ(diff.err, patch.err) << "diff";
            }
        }
        // Checked after both outputs were tried: one existed before the run, the other must still
        // not exist.
        EXPECT_EQ(fileContents(existing), "older bytes");
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }
}

TEST(PatchAndRead, ReadSaysWhatItCannotWriteBack) {
    // In the last row LED 1 has the code EA, 234. In hertz a code is about 1953 divided by the
    // threshold, so 8 Hz gives 244 and 9 Hz gives 217, and no whole number between them gives 234.
    // In the middle row LED codes sit at even addresses from 0x4200, which puts LED 3 at 0x4204.
    const struct {
        const char* name;
        std::string content;
        std::vector<std::string> options;
        std::vector<const char*> messages;
    } cases[] = {
        {"no configuration",
         fixture("firmware_partial_lf.hex"),
         {},
         {"no configuration at 0x4200-0x422F: no record holds 0x4200-0x420F, 0x4220-0x422F"}},
        // LED 3 has the code 00, which a threshold gives too; the filter byte 05 no entry.
        {"unknown filter byte",
         ":10420000EA00750000003B002F00270021001D0080\n"
         ":104210001A0017001500140000000000000005003F\n"
         ":104220002A00FF00FF00FF00FF00FF00FF00FF006B\n"
         ":00000001FF\n",
         {},
         {"the filter byte 05 is none of the eight filter entries"}},
        {"code that hertz cannot give",
         fixture("firmware_16_lf.hex"),
         {"--mode", "6"},
         {"LED 1 has the code EA, which no whole threshold gives in mode 6",
          "modes 0 and 1 give every code"}},
    };
    TemporaryFolder folder;
    const std::string input = (folder / "input.hex").string();
    for (const auto& readCase : cases) {
        SCOPED_TRACE(readCase.name);
        writeBytes(input, readCase.content);
        const ToolRun read = runTool(withOptions({"read", input}, readCase.options));
        EXPECT_EQ(read.status, 2);
        // Where a row lists two messages, both must be found in this single line.
        EXPECT_EQ(std::count(read.err.begin(), read.err.end(), '\n'), 1) << read.err;
        for (const char* message : readCase.messages) {
            EXPECT_NE(read.err.find(message), std::string::npos) << read.err;
        }
        // Standard output may hold other lines, but options that would not reproduce the file must
        // not be offered.
        EXPECT_EQ(read.out.find("--thresholds"), std::string::npos) << "no option line";
    }
}

TEST(Check, DescribesAValidFileOrBlock) {
    TemporaryFolder folder;
    const std::string block = (folder / "Config_EEPROM_Korvix.txt").string();
    // The block under test is produced by the tool itself, with its defaults, so this run has to
    // succeed first.
    ASSERT_EQ(runTool({"hex", "--output", block}).status, 0);
    const std::string mixed = (folder / "mixed.hex").string();
    // Four records with two line endings of each kind: an address record, two data bytes at
    // 0x4208, a start address and the end. The two bytes split the missing part of the
    // configuration into 0x4200-0x4207 and 0x420A-0x422F.
    writeBytes(mixed, ":020000040000FA\r\n:02420800112281\n:0400000500001234B1\r\n:00000001FF\n");
    const struct {
        std::string file;
        std::string summary;
    } cases[] = {
        {fixturePath("firmware_partial_lf.hex").string(),
         fixturePath("firmware_partial_lf.hex").string() +
             ": a valid Intel HEX file, LF line endings\n"
             "records: 7 (5 data)\n"
             "data: 80 bytes from 0x0000 to 0x421F\n"
             "configuration at 0x4200-0x422F: incomplete, no record holds 0x4200-0x420F, "
             "0x4220-0x422F\n"},
        {block, block + ": a valid HEX block (header line 1 skipped), CR LF line endings\n"
                        "records: 4 (3 data)\n"
                        "data: 48 bytes from 0x4200 to 0x422F\n"
                        "configuration at 0x4200-0x422F: complete\n"},
        // The bytes of address and start records are no data.
        {mixed, mixed +
                    ": a valid Intel HEX file, mixed line endings (2 CR LF, 2 LF)\n"
                    "records: 4 (1 data)\n"
                    "data: 2 bytes from 0x4208 to 0x4209\n"
                    "configuration at 0x4200-0x422F: incomplete, no record holds 0x4200-0x4207, "
                    "0x420A-0x422F\n"},
    };
    for (const auto& c : cases) {
        const ToolRun check = runTool({"check", c.file});
        // An incomplete configuration is still status 0 here, since the file is valid; read
        // returns 2 for the same partial fixture.
        EXPECT_EQ(check.status, 0) << check.err;
        EXPECT_EQ(check.out, c.summary);
    }
}

// Names that can be no file are bad input; every name is printed on one line.
TEST(FileNames, BadNamesAreRefusedAndEveryNameStaysOnItsLine) {
    TemporaryFolder folder;
    const std::string firmware = fixturePath("firmware_16_lf.hex").string();
    const std::string dir = folder.path().string();
#ifdef _WIN32
    // Windows takes no control characters in a name at all.
    const std::string controlCharactersReason = "Invalid argument";
#else
    // The start of the system's text for a missing file, which is enough because messages are
    // compared by their beginning.
    const std::string controlCharactersReason = "No such file";
#endif
    // Expected messages show control characters escaped: a line feed as \n, a tab as \t, the
    // escape character as \x1B. The last row alone expects status 1, as its name is acceptable but
    // the folder to write into doesn't exist. In the literal, the hex escape \x1B ends at the
    // bracket; a hex digit right after it would be taken into the number.
    const struct {
        std::vector<std::string> words;
        int status;
        std::string message;
    } cases[] = {
        {{"check", ""}, 2, "korvix-config: an empty file name: name the firmware file"},
        {{"patch", firmware, "--output", ""}, 2, "korvix-config: --output: an empty file name"},
        {{"patch", firmware, "--output", dir + "/new/"},
         2,
         "korvix-config: cannot write " + dir + "/new/: a name ending in \"/\" names a folder"},
        // A regular file named with "/" after it: the name is the fault, not the file.
        {{"hex", "--output", firmware + "/"},
         2,
         "korvix-config: cannot write " + firmware + "/: a name ending in \"/\" names a folder"},
        {{"hex", "--output", dir}, 2, "korvix-config: cannot write " + dir + ": it is a folder"},
        {{"check", dir + "/line\nbreak\x1B[2J.hex"},
         2,
         "korvix-config: cannot read " + dir +
             "/line\\nbreak\\x1B[2J.hex: " + controlCharactersReason},
        {{"source", "--output", dir + "/missing/\tsource.txt"},
         1,
         "korvix-config: cannot write " + dir + "/missing/\\tsource.txt: No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(callText(c.words));
        const ToolRun run = runTool(c.words);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        // A raw line feed copied from the file name would make this count 2.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // None of the refused names may leave a file behind, nor may the missing parent folder be
    // created.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A code 00 stands for no threshold: written into a firmware, it is warned about.
TEST(PatchAndRead, PatchWarnsAboutACodeOfZero) {
    // LED 3 gets 300000 rpm, and 117187 / 300000 is about 0.39, which rounds to the code 0. The
    // neighbouring thresholds give codes above 0, so a single warning is expected.
    const ToolRun patch =
        runTool({"patch", fixturePath("firmware_16_lf.hex").string(), "--thresholds",
                 "500,1000,300000,2000,2500,3000,3500,4000,4500,5000,5500,6000"});
    // The warning doesn't make the run fail.
    EXPECT_EQ(patch.status, 0);
    EXPECT_EQ(patch.err,
              "korvix-config: warning: the code of LED 3 is 0 (00), which the firmware takes for "
              "no threshold: lower its threshold\n");
}

// diff on pairs of fixtures: a line for each difference in the unit of
// --mode, exit status 0 for equal configurations and 1 for different ones.
TEST(Diff, ALineForEachDifferenceAndTheStatusOfTheConfigurations) {
    // The numbers in brackets follow from the codes. EA is 234, and 117187.5 / 234 is about 501
    // rpm; 2A is 42, and 42 steps of 12 ms are 504 ms. Equal entries get no line, so the last row
    // lists LED 5 alone among the LEDs.
    const struct {
        const char* before;
        const char* after;
        std::vector<std::string> options;
        int status;
        std::string out;
    } cases[] = {
        {"firmware_16_crlf.hex", "firmware_16_lf.hex", {}, 0, ""},
        // The same configuration in other records, another program: status 0.
        {"firmware_16_lf.hex",
         "firmware_segment_crlf.hex",
         {},
         0,
         "program: the files differ outside 0x4200-0x422F\n"},
        {"firmware_16_crlf.hex",
         "firmware_other_lf.hex",
         {},
         1,
         "LED 1: code EA (501 rpm) -> C3 (601 rpm)\n"
         "LED 2: code 75 (1002 rpm) -> 62 (1196 rpm)\n"
         "LED 3: code 4E (1502 rpm) -> 41 (1803 rpm)\n"
         "LED 4: code 3B (1986 rpm) -> 31 (2392 rpm)\n"
         "LED 5: code 2F (2493 rpm) -> 27 (3005 rpm)\n"
         "LED 6: code 27 (3005 rpm) -> 21 (3551 rpm)\n"
         "LED 7: code 21 (3551 rpm) -> 1C (4185 rpm)\n"
         "LED 8: code 1D (4041 rpm) -> 18 (4883 rpm)\n"
         "LED 9: code 1A (4507 rpm) -> 16 (5327 rpm)\n"
         "LED 10: code 17 (5095 rpm) -> 14 (5859 rpm)\n"
         "LED 11: code 15 (5580 rpm) -> 12 (6510 rpm)\n"
         "LED 12: code 14 (5859 rpm) -> 10 (7324 rpm)\n"
         "filter: 01 (12 msec) -> 08 (0.1 sec)\n"
         "peak: 2A (504 ms) -> 43 (804 ms)\n"},
        // The other way round, in hertz and in km/h at 10 pulses per metre.
        {"firmware_other_lf.hex",
         "firmware_16_lf.hex",
         {"--mode", "6"},
         1,
         "LED 1: code C3 (10 Hz) -> EA (8 Hz)\n"
         "LED 2: code 62 (20 Hz) -> 75 (17 Hz)\n"
         "LED 3: code 41 (30 Hz) -> 4E (25 Hz)\n"
         "LED 4: code 31 (40 Hz) -> 3B (33 Hz)\n"
         "LED 5: code 27 (50 Hz) -> 2F (42 Hz)\n"
         "LED 6: code 21 (59 Hz) -> 27 (50 Hz)\n"
         "LED 7: code 1C (70 Hz) -> 21 (59 Hz)\n"
         "LED 8: code 18 (81 Hz) -> 1D (67 Hz)\n"
         "LED 9: code 16 (89 Hz) -> 1A (75 Hz)\n"
         "LED 10: code 14 (98 Hz) -> 17 (85 Hz)\n"
         "LED 11: code 12 (109 Hz) -> 15 (93 Hz)\n"
         "LED 12: code 10 (122 Hz) -> 14 (98 Hz)\n"
         "filter: 08 (0.1 sec) -> 01 (12 msec)\n"
         "peak: 43 (804 ms) -> 2A (504 ms)\n"},
        // A code 00 switches nowhere; 03 is no filter entry; another program.
        {"firmware_16_lf.hex",
         "firmware_unknown_bytes_lf.hex",
         {"--mode=8"},
         1,
         "LED 5: code 2F (15 km/h) -> 00 (no threshold)\n"
         "filter: 01 (12 msec) -> 03 (no filter entry)\n"
         "program: the files differ outside 0x4200-0x422F\n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> words = withOptions(
            {"diff", fixturePath(c.before).string(), fixturePath(c.after).string()}, c.options);
        const ToolRun run = runTool(words);
        EXPECT_EQ(run.status, c.status) << callText(words) << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << callText(words);
        // Differences belong on standard output, even with status 1; standard error stays empty.
        EXPECT_EQ(run.err, "") << callText(words);
    }
}

// Trouble is one line on standard error, nothing on standard output, status 2.
TEST(Diff, TroubleIsStatusTwo) {
    const std::string complete = fixturePath("firmware_16_lf.hex").string();
    const std::string partial = fixturePath("firmware_partial_lf.hex").string();
    const std::string none = fixturePath("firmware_no_eeprom_crlf.hex").string();
    // The faulty file is once the second and once the first argument, and the message must name
    // that file in both cases. Status 2 keeps these runs apart from status 1, which means that the
    // configurations differ.
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"diff", complete, partial},
         partial + ": no configuration at 0x4200-0x422F: no record holds 0x4200-0x420F, "
                   "0x4220-0x422F"},
        {{"diff", none, complete},
         none + ": no configuration at 0x4200-0x422F: no record holds 0x4200-0x422F"},
        {{"diff", complete}, "the command diff needs two file names"},
        {{"diff", complete, complete, complete}, "unexpected argument '" + complete + "'"},
        {{"diff", complete, complete, "--mode", "9"}, "--mode 9 is out of range (0 to 8)"},
        {{"diff", complete, complete, "--format", "xml"}, "--format: 'xml' is not a format"},
        {{"diff", complete, complete, "--peak", "500"},
         "option --peak is not used by the command diff"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.words);
        EXPECT_EQ(run.status, 2) << callText(c.words);
        EXPECT_EQ(run.out, "") << callText(c.words);
        // Only the beginning is fixed, so the tool may add a hint after it on the same line.
        EXPECT_TRUE(run.err.starts_with("korvix-config: " + c.message)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// patch --backup in one folder, one call after another: each backup holds
// what the firmware held before that call, with its mode; the firmware keeps
// its other name (a hard link), which sees every new content.
TEST(PatchBackup, EachControlNamesItsBackup) {
    TemporaryFolder folder;
    const std::filesystem::path firmware = folder / "fw.hex";
    writeBytes(firmware, fixture("firmware_16_lf.hex"));
    // A mode set explicitly, so that the check on the backup doesn't depend on the umask of the
    // test run.
    std::filesystem::permissions(firmware, std::filesystem::perms(0640));
    // If patch replaced the firmware by renaming a new file over it, this second name would keep
    // the old content and the comparison in the loop would fail.
    std::filesystem::create_hard_link(firmware, folder / "flashed.hex");
    // The order of the rows matters, because each call finds the backups of those before it. The
    // mode existing makes a simple backup while no numbered one is there, hence fw.hex~ in the
    // third row; nil means the same, but comes after .~1~ and .~2~ and so makes .~3~.
    const struct {
        std::vector<std::string> options;
        const char* backup;  // none for no backup
    } calls[] = {
        {{"--backup=simple"}, "fw.hex~"},
        {{"--backup=simple"}, "fw.hex~"},
        {{"--backup=existing"}, "fw.hex~"},
        {{"--backup=numbered"}, "fw.hex.~1~"},
        {{"--backup=t"}, "fw.hex.~2~"},
        {{"--backup=nil"}, "fw.hex.~3~"},
        {{"--backup=none"}, nullptr},
        {{"--backup=never", "--suffix=.orig"}, "fw.hex.orig"},
        {{"-S", ".orig", "--backup=simple"}, "fw.hex.orig"},
    };
    // The expected folder content, kept sorted to match entriesOf. Names sort by character code,
    // so fw.hex.orig comes before fw.hex.~1~, and fw.hex~ after both.
    std::vector<std::string> names = {"flashed.hex", "fw.hex"};
    int32_t peak = 12;
    for (const auto& call : calls) {
        const std::vector<std::string> words =
            withOptions({"patch", firmware.string(), "-o", firmware.string(), "--peak",
                         std::to_string(peak += 12)},
                        call.options);
        SCOPED_TRACE(callText(words));
        // Read before the run, as the backup must hold exactly this content.
        const std::string before = fileContents(firmware);
        const ToolRun run = runTool(words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(fileContents(firmware), before);
        EXPECT_EQ(fileContents(folder / "flashed.hex"), fileContents(firmware));
        if (call.backup != nullptr) {
            EXPECT_EQ(fileContents(folder / call.backup), before);
            // The firmware's mode (Windows keeps only whether it is read-only).
            EXPECT_EQ(std::filesystem::status(folder / call.backup).permissions(),
                      std::filesystem::status(firmware).permissions());
#ifndef _WIN32
            EXPECT_EQ(std::filesystem::status(folder / call.backup).permissions(),
                      std::filesystem::perms(0640));
#endif
            // Simple backups reuse their name and overwrite the older one, so a name is added just
            // once.
            if (std::find(names.begin(), names.end(), call.backup) == names.end()) {
                names.push_back(call.backup);
                std::sort(names.begin(), names.end());
            }
        }
        // The whole listing is compared, so a stray temporary file fails the test, as does a
        // backup made under --backup=none.
        EXPECT_EQ(entriesOf(folder.path()), names);
    }
}

TEST(PatchBackup, NoBackupNoWrite) {
    TemporaryFolder folder;
    const std::filesystem::path firmware = folder / "fw.hex";
    const std::string original = fixture("firmware_16_lf.hex");
    writeBytes(firmware, original);
    // A folder under the backup's name makes the simple backup fail, whatever rights the test runs
    // with.
    std::filesystem::create_directory(folder / "fw.hex~");
    // Status 1 is for a backup that fails while being made, 2 for a command line that can't be
    // carried out as given.
    const struct {
        std::vector<std::string> words;
        int status;
        std::string message;
    } cases[] = {
        {{"patch", firmware.string(), "-o", firmware.string(), "--backup=simple"},
         1,
         "korvix-config: cannot back up " + firmware.string() + " as " + firmware.string() +
             "~: Is a directory\n"},
        {{"patch", firmware.string(), "--backup=numbered"},
         2,
         "korvix-config: --backup: standard output has no previous content to keep; name the "
         "firmware file with --output\n"},
        {{"patch", firmware.string(), "-o", firmware.string(), "--backup=bogus"},
         2,
         "korvix-config: invalid argument 'bogus' for '--backup' (valid arguments: 'none', "
         "'off', 'simple', 'never', 'existing', 'nil', 'numbered', 't')\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.words);
        EXPECT_EQ(run.status, c.status) << callText(c.words);
        // This matters most for the row without --output, where the patched file would otherwise
        // go to standard output.
        EXPECT_EQ(run.out, "") << callText(c.words);
        EXPECT_EQ(run.err, c.message) << callText(c.words);
        // The backup comes before the write, so when it fails the firmware must still have its old
        // bytes.
        EXPECT_EQ(fileContents(firmware), original) << callText(c.words);
        EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{"fw.hex", "fw.hex~"}));
    }
}

}  // namespace
}  // namespace korvix::test
