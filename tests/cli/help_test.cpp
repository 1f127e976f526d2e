// --help and the manual page: both name every entry of the calculator's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/help.h"
#include "cli/roff.h"
#include "numbers/code_text.h"
#include "numbers/settings.h"
#include "numbers/tables.h"
#include "temporary_folder.h"
#include "tool_run.h"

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

// The release date as the title lines of the pages write it; a date CMake was
// given in another form is written as it is.
TEST(ManualPage, TitleDateFromTheReleaseDate) {
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-16", "December 2026"},
        {"2027-01-05", "January 2027"},
        {"2026-13-01", "2026-13-01"},
        {"16.12.2026", "16.12.2026"},
    };
    for (const auto& [date, title] : cases) {
        EXPECT_EQ(cli::manualPageDate(date), title) << date;
    }
}

TEST(CalculatorManualPage, HasEverySectionTheWindowsListsItsKeysAndFiles) {
    const std::string page = cli::calculatorManualPage("9.8.7");
    EXPECT_TRUE(page.starts_with(".TH KORVIX-CALC 1 \"December 2026\" \"Korvix Calc 9.8.7\""))
        << page.substr(0, 80);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                                "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"}) {
        EXPECT_NE(page.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << section;
    }
    EXPECT_EQ(page.find('{'), std::string::npos) << "every value of the tables is filled in";
    // The window's Russian texts are roff escapes, so the page is plain ASCII.
    EXPECT_TRUE(std::all_of(page.begin(), page.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_NE(page.find("\\[u0413]\\[u0446]"), std::string::npos) << "the mode entry \"Гц\"";
    for (const char* text :
         {"\n.B /ih\n", "\n.B \\-\\-version\n", "\n.B Ctrl+O\n", "\n.B Ctrl+Shift+S\n",
          "\n.B Ctrl+Shift+H\n", "\n.B Ctrl+Shift+E\n", "\n.I Source_code_Korvix.txt\n",
          "\n.I Config_EEPROM_Korvix.txt\n", "milliseconds (0 to 3065)", "peak\ntime of 500 ms",
          "the thresholds 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, "
          "4500, 5000, 5500, 6000,"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
}

// What a reader of each page sees: groff formats it without a single warning,
// and the entries of the tables come out as the window and the tool show them.
struct PageCase {
    const char* name;
    std::string (*page)(std::string_view version);
    bool showsWindowEntries;
};

void PrintTo(const PageCase& page, std::ostream* out) {
    *out << page.name << ".1";
}

class ManualPageReading : public ::testing::TestWithParam<PageCase> {};

std::string groffProgram() {
    const std::string groff = KORVIX_GROFF;
    return groff.empty() || groff.ends_with("-NOTFOUND") ? std::string() : groff;
}

TEST_P(ManualPageReading, GroffFormatsItWithoutWarnings) {
    const std::string groff = groffProgram();
    if (groff.empty()) {
        GTEST_SKIP() << "groff is not installed";
    }
    TemporaryFolder folder;
    const auto page = folder / (std::string(GetParam().name) + ".1");
    std::ofstream(page, std::ios::binary) << GetParam().page("1.0.0");
    const auto text = folder / "page.txt";
    const auto warnings = folder / "warnings.txt";
    // Plain characters, no bold or underline, and long enough lines that no entry is broken.
    const std::string command = "LC_ALL=C.UTF-8 " + groff + " -man -ww -Tutf8 -rLL=200n -P-cbou '" +
                                page.string() + "' >'" + text.string() + "' 2>'" +
                                warnings.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(fileContents(warnings), "");
    const std::string formatted = fileContents(text);
    for (std::size_t i = 0; i < kMeasurementModes.size(); ++i) {
        const MeasurementMode& mode = kMeasurementModes[i];
        const std::string entry =
            GetParam().showsWindowEntries
                ? "\"" + std::string(mode.entryText) + "\": " + std::string(mode.description)
                : std::string(mode.description);
        EXPECT_NE(formatted.find(entry + ", factor " + cli::numberText(mode.factor)),
                  std::string::npos)
            << entry;
    }
    for (const std::string_view entry : kFilterEntries) {
        EXPECT_NE(formatted.find(std::string(entry) + ", "), std::string::npos) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ManualPageReading,
                         ::testing::Values(PageCase{"korvix-config", cli::manualPage, false},
                                           PageCase{"korvix-calc", cli::calculatorManualPage,
                                                    true}),
                         [](const auto& page) {
                             std::string name = page.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace korvix::test
