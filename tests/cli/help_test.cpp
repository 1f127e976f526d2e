// --help and the manual page: both name every entry of the calculator's tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/code_text.h"
#include "calc/settings.h"
#include "calc/tables.h"
#include "cli/help.h"
#include "tests/cli/tool_run.h"
#include "tests/support/temporary_folder.h"

namespace korvix::test {
namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string helpText() {
    const ToolRun run = runTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    return run.out;
}

TEST(Help, ExplainsEveryCommandAndOption) {
    const std::string help = helpText();
    for (const char* word :
         {"codes", "line", "source", "hex", "patch FIRMWARE.hex", "read FIRMWARE.hex", "check FILE",
          "--thresholds", "--mode", "--filter", "--peak", "--output", "Exit status"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(runTool({"--help", "--mode", "x"}).out, help) << "--help wins over bad options";
    EXPECT_EQ(runTool({"nosuch", "--help"}).out, help) << "an unknown command gets the whole help";
}

TEST(Help, ListsEveryModeAndFilterEntryUnderItsIndex) {
    const std::string help = helpText();
    for (std::size_t i = 0; i < kMeasurementModes.size(); ++i) {
        const std::string line =
            "  " + std::to_string(i) + "  " + std::string(kMeasurementModes[i].description) + " ";
        const std::size_t at = help.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        const std::string factor = " factor " + cli::numberText(kMeasurementModes[i].factor) + "\n";
        EXPECT_EQ(help.substr(help.find(" factor ", at), factor.size()), factor) << line;
    }
    EXPECT_NE(help.find(" factor 166.6666666\n"), std::string::npos) << "the firmware's own value";
    for (std::size_t i = 0; i < kFilterEntries.size(); ++i) {
        const std::string line = "  " + std::to_string(i) + "  " + std::string(kFilterEntries[i]) +
                                 "  byte " + codeText(filterByte(static_cast<int>(i))) + "\n";
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
    EXPECT_NE(help.find("milliseconds, 0 to 3065\n"), std::string::npos);
}

// The defaults the help names are those the tool takes for an option left out.
TEST(Help, TheDefaultsItNamesAreTheToolsDefaults) {
    const std::string help = helpText();
    const std::size_t thresholds = help.find("  --thresholds 5");
    ASSERT_NE(thresholds, std::string::npos) << help;
    const std::size_t end = help.find("\n\n", thresholds);
    const std::vector<std::string> defaults = wordsOf(help.substr(thresholds, end - thresholds));
    ASSERT_EQ(defaults.size(), 8u) << help.substr(thresholds, end - thresholds);
    EXPECT_EQ(runTool(withOptions({"codes"}, defaults)).out, kDefaultCodes);
    EXPECT_EQ(runTool(withOptions({"line"}, defaults)).out, kDefaultLine);
}

TEST(ManualPage, HasEverySectionAndTheTablesInRoff) {
    const std::string page = cli::manualPage("9.8.7");
    EXPECT_TRUE(page.starts_with(".TH KORVIX-CONFIG 1 \"December 2026\" \"Korvix Calc 9.8.7\""))
        << page.substr(0, 80);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS",
                                "DIAGNOSTICS", "EXIT STATUS", "EXAMPLES", "SEE ALSO"}) {
        EXPECT_NE(page.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << section;
    }
    EXPECT_EQ(page.find('{'), std::string::npos) << "every value of the tables is filled in";
    for (std::size_t i = 0; i < kMeasurementModes.size(); ++i) {
        const std::string entry = ".B " + std::to_string(i) + "\n" +
                                  std::string(kMeasurementModes[i].description) + ", factor " +
                                  cli::numberText(kMeasurementModes[i].factor) + "\n";
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    }
    for (std::size_t i = 0; i < kFilterEntries.size(); ++i) {
        const std::string entry = ".B " + std::to_string(i) + "\n" +
                                  std::string(kFilterEntries[i]) + ", byte " +
                                  codeText(filterByte(static_cast<int>(i))) + "\n";
        EXPECT_NE(page.find(entry), std::string::npos) << entry;
    }
    for (const char* text :
         {"Default 500,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000.",
          "milliseconds, 0 to 3065\n(default 500)", "addresses 0x4200 to 0x422F"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
}

// groff, when the build found it, reads the page without a single warning.
TEST(ManualPage, GroffFormatsItWithoutWarnings) {
    const std::string groff = KORVIX_GROFF;
    if (groff.empty() || groff.ends_with("-NOTFOUND")) {
        GTEST_SKIP() << "groff is not installed";
    }
    TemporaryFolder folder;
    const auto page = folder / "korvix-config.1";
    std::ofstream(page, std::ios::binary) << cli::manualPage("1.0.0");
    const auto warnings = folder / "warnings.txt";
    const std::string command =
        groff + " -man -ww -z -Tutf8 '" + page.string() + "' 2>'" + warnings.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fileContents(warnings), "");
}

}  // namespace
}  // namespace korvix::test
