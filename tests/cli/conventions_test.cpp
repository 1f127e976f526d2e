// What scripts expect of korvix-config: --version, a command's own --help,
// "--" and "-o", and one JSON object for codes and read with --format json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/command_table.h"
#include "korvix/version.h"
#include "temporary_folder.h"
#include "tool_run.h"

namespace korvix::test {
namespace {

using Json = nlohmann::json;

// The tool repeats a path as it was given, so the diff test compares the names in the JSON with
// this same string.
std::string fixture(const std::string& name) {
    return std::string(KORVIX_HEX_FIXTURES) + "/" + name;
}

TEST(Conventions, VersionIsTheProjectsVersion) {
    // The expected text is built from kVersion, so a new version number needs no change here.
    const ToolRun run = runTool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "korvix-config " + std::string(kVersion) + "\n");
    EXPECT_EQ(run.err, "");
    // Other words with it are a usage error, as for every command.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--version", "extra"},
                                                  {"codes", "--version"},
                                                  {"--version", "--mode", "1"}}) {
        const ToolRun extra = runTool(words);
        EXPECT_EQ(extra.status, 2) << callText(words);
        EXPECT_EQ(extra.out, "");
        EXPECT_EQ(extra.err, "korvix-config: --version takes no other words (see --help)\n");
    }
}

// Each command tells its own usage and exactly the options it takes.
TEST(Conventions, ACommandsHelpNamesItsUsageAndOnlyItsOptions) {
    // This list is kept by hand, while the commands come from the tool's own table. A new command
    // is therefore checked without a change here, but a new option is checked only once it is
    // added to this list.
    const std::vector<std::string> allOptions{"--thresholds", "--mode",   "--filter", "--peak",
                                              "--output",     "--format", "--backup", "--suffix"};
    for (const cli::CommandSpec& command : cli::commandSpecs()) {
        const std::string name(command.name);
        SCOPED_TRACE(name);
        const ToolRun run = runTool({name, "--help"});
        EXPECT_EQ(run.status, 0);
        std::string usage = "Usage: korvix-config " + name;
        if (!command.argument.empty()) {
            usage += " " + std::string(command.argument);
        }
        EXPECT_TRUE(run.out.starts_with(usage)) << run.out;
        for (const std::string& option : allOptions) {
            const bool takes = std::find(command.options.begin(), command.options.end(), option) !=
                               command.options.end();
            // In the help an option stands either after two spaces or after its short form and a
            // comma, as in "-o, --output". Searching for the bare name would also count a mention
            // in running text. The comparison works both ways: an option the command takes must be
            // listed, and one it does not take must be absent.
            EXPECT_EQ(run.out.find("  " + option) != std::string::npos ||
                          run.out.find(", " + option) != std::string::npos,
                      takes)
                << option;
        }
    }
}

TEST(Conventions, DoubleDashEndsTheOptionsAndDashOIsOutput) {
    const TemporaryFolder folder;
    // A firmware whose name starts with "-" is a file after "--", not an option.
    const std::filesystem::path strange = folder / "-firmware.hex";
    std::ofstream(strange, std::ios::binary) << fileContents(fixture("firmware_16_lf.hex"));
    // The name has to be given without its folder, since a full path would not begin with "-". The
    // working folder belongs to the whole process, so it is put back right after the two runs,
    // before anything is checked.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const ToolRun checked = runTool({"check", "--", "-firmware.hex"});
    const ToolRun refused = runTool({"check", "-firmware.hex"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "korvix-config: unknown option '-f' (see --help)\n");

    const std::string target = (folder / "block.txt").string();
    for (const std::vector<std::string>& words : {std::vector<std::string>{"hex", "-o", target},
                                                  {"hex", "-o" + target},
                                                  {"hex", "--output=" + target}}) {
        SCOPED_TRACE(callText(words));
        // Without this the second and third spelling could pass on the file the first one wrote.
        // Removing a file that does not exist is no error, so the first round works too.
        std::filesystem::remove(target);
        const ToolRun run = runTool(words);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(fileContents(target), kDefaultHexBlock);
    }
    // The short and the long form are one option, so together they count as given twice, and the
    // message uses the long name.
    const ToolRun twice = runTool({"hex", "-o", target, "--output", target});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "korvix-config: option --output is given twice\n");
}

TEST(Conventions, BadFormatsAndShortOptions) {
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // The message is the whole text after the program's name. The row with "-o" shows again that
    // errors name the long form.
    const std::vector<Case> cases = {
        {{"codes", "--format", "xml"}, "--format: 'xml' is not a format (text or json)"},
        {{"line", "--format", "json"}, "option --format is not used by the command line"},
        {{"codes", "-x"}, "unknown option '-x' (see --help)"},
        {{"hex", "-o"}, "option --output needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(callText(c.words));
        const ToolRun run = runTool(c.words);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "korvix-config: " + c.message + "\n");
    }
}

TEST(Json, CodesGiveEveryLedModeFilterAndPeak) {
    const ToolRun run = runTool({"codes", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    ASSERT_EQ(json["leds"].size(), 12u);
    // Both sides are compared as parsed objects, so spacing and the order of keys do not matter,
    // but a missing or an additional key fails. The threshold is 501 although the default is 500,
    // because it is worked back from the code: 117187.5 / 234 is about 500.8.
    EXPECT_EQ(json["leds"][0],
              Json::parse(R"({"led": 1, "code": 234, "text": "EA", "threshold": 501})"));
    EXPECT_EQ(json["leds"][11],
              Json::parse(R"({"led": 12, "code": 20, "text": "14", "threshold": 5859})"));
    EXPECT_EQ(json["mode"]["index"], 0);
    EXPECT_EQ(json["mode"]["unit"], "rpm at 1.0 pulse per revolution");
    EXPECT_EQ(json["filter"],
              Json::parse(R"({"index": 0, "entry": "12 msec", "byte": 1, "text": "01"})"));
    EXPECT_EQ(json["peak"], Json::parse(R"({"time": 500, "byte": 42, "text": "2A"})"));
    // Asked with contains because in nlohmann::json the [] operator on a const object requires the
    // key to exist.
    EXPECT_FALSE(json.contains("options"));

    // A threshold too high for any other code gives the code 00, which stands for
    // the smallest threshold that gives it.
    const ToolRun high = runTool(
        {"codes", "--format=json", "--thresholds", "300000,1,1,1,1,1,1,1,1,1,1,1", "--mode", "7"});
    ASSERT_EQ(high.status, 0) << high.err;
    // The numbers fit a constant divided by the factor, 117187.5 / 100 = 1171.875. From a
    // threshold of 2343.75 upwards the quotient is at most 0.5 and rounds to 0, so 2344 is the
    // first whole threshold with the code 00. The 300000 given is not repeated.
    EXPECT_EQ(Json::parse(high.out)["leds"][0]["threshold"], 2344);
    EXPECT_EQ(Json::parse(high.out)["mode"]["factor"], 100);
}

TEST(Json, ReadGivesTheOptionLineOrNull) {
    const ToolRun other =
        runTool({"read", fixture("firmware_other_lf.hex"), "--mode", "6", "--format", "json"});
    ASSERT_EQ(other.status, 0) << other.err;
    const Json json = Json::parse(other.out);
    // These values are worked back from the bytes, so they can differ from round numbers that give
    // the same bytes: in mode 6 a threshold of 60 gives the code 33, which reads back as 59, and a
    // peak time of 800 gives the byte 67, which reads back as 67 x 12 = 804.
    EXPECT_EQ(json["options"],
              "--thresholds 10,20,30,40,50,59,70,81,89,98,109,122 --mode 6 "
              "--filter 3 --peak 804");
    EXPECT_EQ(json["leds"][0]["threshold"], 10);
    EXPECT_EQ(json["filter"]["index"], 3);
    EXPECT_EQ(json["peak"]["time"], 804);

    // In Hz the default codes are not all reachable: the object says so with
    // null, and the tool still says why on standard error with status 2.
    const ToolRun hertz =
        runTool({"read", fixture("firmware_16_crlf.hex"), "--mode", "6", "--format", "json"});
    EXPECT_EQ(hertz.status, 2);
    const Json unreachable = Json::parse(hertz.out);
    EXPECT_EQ(unreachable["options"], nullptr);
    // In mode 6 the codes fit 1953.125 / threshold. A threshold of 8 gives 244 and 9 gives 217, so
    // no whole number gives LED 1's code 234.
    EXPECT_EQ(unreachable["leds"][0]["threshold"], nullptr);
    EXPECT_NE(hertz.err.find("no options can write this configuration again"), std::string::npos);

    const ToolRun unknown =
        runTool({"read", fixture("firmware_unknown_bytes_lf.hex"), "--format", "json"});
    EXPECT_EQ(unknown.status, 2);
    // The filter byte in this firmware is 03, as the diff test shows, and it matches no filter
    // entry. The object is still written in full, so a script can parse standard output even when
    // the status is 2.
    EXPECT_EQ(Json::parse(unknown.out)["filter"]["index"], nullptr);
}

TEST(Json, CheckGivesTheSummaryOrTheFault) {
    const ToolRun partial =
        runTool({"check", fixture("firmware_partial_lf.hex"), "--format", "json"});
    ASSERT_EQ(partial.status, 0) << partial.err;
    const Json summary = Json::parse(partial.out);
    // An incomplete configuration is no fault of the file: it stays valid and the status is 0.
    EXPECT_EQ(summary["valid"], true);
    EXPECT_EQ(summary["kind"], "Intel HEX file");
    EXPECT_EQ(summary["lineEndings"], "LF");
    EXPECT_EQ(summary["configuration"], "incomplete");
    // JSON has no hex numbers, so the addresses are decimal: 4200 to 420F and 4220 to 422F in hex.
    EXPECT_EQ(summary["missingAddresses"],
              Json::parse(R"([{"from": 16896, "to": 16911}, {"from": 16928, "to": 16943}])"));

    const TemporaryFolder folder;
    const std::filesystem::path broken = folder / "broken.hex";
    std::ofstream(broken, std::ios::binary) << ":020000040000FA\n:0100000000FE\n";
    const ToolRun fault = runTool({"check", broken.string(), "--format", "json"});
    EXPECT_EQ(fault.status, 2);
    const Json json = Json::parse(fault.out);
    EXPECT_EQ(json["valid"], false);
    EXPECT_EQ(json["line"], 2);
    EXPECT_EQ(json["message"], "wrong checksum FE, the record's bytes need FF");
    EXPECT_NE(fault.err.find("line 2: wrong checksum FE"), std::string::npos) << fault.err;

#ifndef _WIN32  // Windows names hold no line break, and "\\" separates folders there.
    // JSON carries a name as it is: a line break and a backslash before an n differ.
    for (const std::string name : {"line\nbreak.hex", "line\\nbreak.hex"}) {
        // The first name holds a real line break, the second a backslash and an n. An unescaped
        // line break would make the output invalid JSON, and an unescaped backslash would turn the
        // second name into the first when parsed.
        const std::filesystem::path file = folder / name;
        std::filesystem::copy_file(fixture("firmware_16_lf.hex"), file);
        const ToolRun named = runTool({"check", file.string(), "--format", "json"});
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_EQ(Json::parse(named.out)["file"], file.string());
    }
#endif
}

TEST(Json, DiffGivesEachChangeWithBothSides) {
    const ToolRun changed = runTool({"diff", fixture("firmware_16_lf.hex"),
                                     fixture("firmware_unknown_bytes_lf.hex"), "--format", "json"});
    // Status 1 stands for a difference and 0 for none, so a script can tell a difference from an
    // error without reading the output.
    EXPECT_EQ(changed.status, 1) << changed.err;
    const Json json = Json::parse(changed.out);
    EXPECT_EQ(json["files"][1], fixture("firmware_unknown_bytes_lf.hex"));
    EXPECT_EQ(json["mode"]["index"], 0);
    EXPECT_EQ(json["equal"], false);
    // LEDs with the same code on both sides are left out. The value 2493 is 117187.5 / 47 rounded.
    // A code of 0 has null here, unlike in the output of codes, which gives a threshold for it.
    EXPECT_EQ(json["leds"], Json::parse(R"([{"led": 5,
        "before": {"code": 47, "text": "2F", "switchesAt": 2493},
        "after": {"code": 0, "text": "00", "switchesAt": null}}])"));
    EXPECT_EQ(json["filter"], Json::parse(R"({
        "before": {"byte": 1, "text": "01", "index": 0, "entry": "12 msec"},
        "after": {"byte": 3, "text": "03", "index": null, "entry": null}})"));
    // A null setting means that it is the same in both files, not that it is unknown. An unknown
    // one appears as an object with a null index, like the filter above.
    EXPECT_EQ(json["peak"], nullptr);
    EXPECT_EQ(json["sameProgram"], false);

    // Reading the second file in mode 6 ends with status 2 because its codes cannot be reached in
    // Hz. A comparison does not need thresholds that can be written again, so the same mode gives
    // 0 here.
    const ToolRun equal = runTool({"diff", fixture("firmware_16_lf.hex"),
                                   fixture("firmware_16_crlf.hex"), "--format=json", "--mode=6"});
    EXPECT_EQ(equal.status, 0) << equal.err;
    const Json same = Json::parse(equal.out);
    EXPECT_EQ(same["equal"], true);
    // With no changes the list of LEDs is empty rather than null, so a script can loop over it
    // without a check.
    EXPECT_EQ(same["leds"], Json::array());
    EXPECT_EQ(same["filter"], nullptr);
    EXPECT_EQ(same["sameProgram"], true);
    EXPECT_EQ(same["mode"]["unit"], "Hz");
}

}  // namespace
}  // namespace korvix::test
