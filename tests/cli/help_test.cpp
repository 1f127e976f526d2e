// --help and the manual pages: they name every entry of the calculator's tables,
// and the page of korvix-config holds the help of every command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_table.h"
#include "cli/help.h"
#include "korvix/version.h"
#include "numbers/code_text.h"
#include "numbers/settings.h"
#include "numbers/tables.h"
#include "temporary_folder.h"
#include "tool_run.h"

namespace korvix::test {
namespace {

// Splits at whitespace of any length, line breaks included, so the column padding and wrapping of
// a help text don't matter to the caller. An empty text gives an empty list.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The checks are EXPECT rather than ASSERT because a fatal gtest assertion returns without a value
// and compiles only in a void function. A failed run is therefore recorded and its output still
// returned.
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
        // The blanks on both sides of the index keep entry 1 from matching in the line of entry
        // 11, and the one after the description keeps it from matching a longer description.
        const std::string line =
            "  " + std::to_string(i) + "  " + std::string(kMeasurementModes[i].description) + " ";
        const std::size_t at = help.find(line);
        // Fatal, because the position is where the search for the factor begins.
        ASSERT_NE(at, std::string::npos) << line;
        const std::string factor = " factor " + cli::numberText(kMeasurementModes[i].factor) + "\n";
        // Compares as many characters as the expected text has, its line break included, so a
        // factor of 2 does not pass for one printed as 2.5. The search starts at the entry, so the
        // factor found is the first one from there on.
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
    // The digit selects the place where the option stands with a value, not one where it is only
    // named.
    const std::size_t thresholds = help.find("  --thresholds 5");
    ASSERT_NE(thresholds, std::string::npos) << help;
    // The defaults end at the first blank line. Without one, end is npos and substr stops at the
    // end of the help.
    const std::size_t end = help.find("\n\n", thresholds);
    const std::vector<std::string> defaults = wordsOf(help.substr(thresholds, end - thresholds));
    // Eight words are four options with one value each. The thresholds have to be a single word,
    // so a blank after one of their commas would change the count.
    ASSERT_EQ(defaults.size(), 8u) << help.substr(thresholds, end - thresholds);
    // Compared with fixed texts, not with a run without options, so a help and a tool that drift
    // together are still noticed.
    EXPECT_EQ(runTool(withOptions({"codes"}, defaults)).out, kDefaultCodes);
    EXPECT_EQ(runTool(withOptions({"line"}, defaults)).out, kDefaultLine);
}

// The manual pages as the build wrote them; none in a cross build, and
// korvix-calc.1 only with the window.
std::string manualPage(const std::string& name) {
    // The build defines the folder as a string. An empty one gives an empty page, which
    // SKIP_WITHOUT turns into a skipped test.
    const std::string folder = KORVIX_MANUAL_PAGES;
    return folder.empty() ? std::string() : fileContents(folder + "/" + name + ".1");
}

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper function it
// would leave only the helper, and the test would go on with an empty page.
#define SKIP_WITHOUT(page)                                       \
    if ((page).empty()) {                                        \
        GTEST_SKIP() << "this build writes no such manual page"; \
    }

// The title line carries the release date and the version, as the programs print it.
std::string titleLine(std::string_view name) {
    // The month is spelled out here while the version comes from kVersion, so a release in another
    // month needs this line changed too.
    return ".TH " + std::string(name) + " 1 \"December 2026\" \"Korvix Calc " +
           std::string(kVersion) + "\" \"User Commands\"\n";
}

TEST(ManualPage, HasEverySectionAndTheHelpOfEveryCommand) {
    const std::string page = manualPage("korvix-config");
    SKIP_WITHOUT(page);
    std::string title = titleLine("KORVIX-CONFIG");
    // This page quotes the section number, unlike the calculator's; the rest of the title line is
    // the same.
    title.replace(title.find(" 1 "), 3, " \"1\" ");
    EXPECT_NE(page.find("\n" + title), std::string::npos) << page.substr(0, 160);
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "DIAGNOSTICS",
          "\"EXIT STATUS\"", "\"JSON OUTPUT\"", "EXAMPLES", "\"SEE ALSO\""}) {
        EXPECT_NE(page.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << section;
    }
    // Each command's help, as "COMMAND --help" prints it, gives its sub-section:
    // its usage and each of its options.
    for (const cli::CommandSpec& command : cli::commandSpecs()) {
        const std::string help = runTool({std::string(command.name), "--help"}).out;
        // Takes the first line without its seven leading characters: with the line break at 30,
        // the 23 characters from position 7.
        const std::string usage = help.substr(7, help.find('\n') - 7);
        const std::size_t start = page.find("\n.SS \"" + usage + ":\"\n");
        ASSERT_NE(start, std::string::npos) << usage;
        // The next request that begins with .S, a section or a sub-section, ends this one. The
        // search starts one past the line break at start, or it would find this heading again and
        // give an empty text.
        const std::string subSection = page.substr(start, page.find("\n.S", start + 1) - start);
        for (const std::string_view option : command.options) {
            // The two leading hyphens are replaced by escaped ones in bold, so --mode is looked
            // for as \fB\-\-mode\fR. The closing \fR keeps an option from matching a longer one
            // that begins the same way.
            const std::string entry = "\\fB\\-\\-" + std::string(option.substr(2)) + "\\fR";
            EXPECT_NE(subSection.find(entry), std::string::npos) << command.name << " " << option;
        }
    }
}

TEST(CalculatorManualPage, HasEverySectionTheWindowsListsItsKeysAndFiles) {
    const std::string page = manualPage("korvix-calc");
    SKIP_WITHOUT(page);
    EXPECT_TRUE(page.starts_with(titleLine("KORVIX-CALC"))) << page.substr(0, 80);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                                "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"}) {
        EXPECT_NE(page.find("\n.SH " + std::string(section) + "\n"), std::string::npos) << section;
    }
    // A character outside ASCII (the ellipsis of an action) is a roff escape, so
    // the page is plain ASCII.
    EXPECT_TRUE(std::all_of(page.begin(), page.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    // Entries with a line break at both ends must fill a whole line of the page. The one about the
    // peak time also fixes where the source line breaks.
    for (const char* text :
         {"\n.B /ih\n", "\n.BI \\-\\-language \" LANGUAGE\"\n", "\n.B \\-\\-version\n",
          "\n.B Ctrl+O\n", "\n.B Ctrl+Shift+S\n", "\n.B Ctrl+Shift+H\n", "\n.B Ctrl+Shift+E\n",
          "\n.B Ctrl+Q\n", "\n.B F1\n", "\n.I Source_code_Korvix.txt\n",
          "\n.I Config_EEPROM_Korvix.txt\n", "milliseconds (0 to 3065)", "peak\ntime of 500 ms",
          "the thresholds 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, "
          "4500, 5000, 5500, 6000,"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
}

// What a reader of each page sees: groff formats it without a single warning,
// and the entries of the tables come out as the window and the tool show them:
// the window's with the entry of its list, the tool's in the columns of its help.
struct PageCase {
    const char* name;
    bool showsWindowEntries;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PageCase.
void PrintTo(const PageCase& page, std::ostream* out) {
    *out << page.name << ".1";
}

class ManualPageReading : public ::testing::TestWithParam<PageCase> {};

// CMake's find_program leaves a value ending in -NOTFOUND when it finds nothing; that and an empty
// value both come back as empty.
std::string groffProgram() {
    const std::string groff = KORVIX_GROFF;
    return groff.empty() || groff.ends_with("-NOTFOUND") ? std::string() : groff;
}

TEST_P(ManualPageReading, GroffFormatsItWithoutWarnings) {
    const std::string groff = groffProgram();
    if (groff.empty()) {
        GTEST_SKIP() << "groff is not installed";
    }
    const std::string contents = manualPage(GetParam().name);
    SKIP_WITHOUT(contents);
    TemporaryFolder folder;
    const auto page = folder / (std::string(GetParam().name) + ".1");
    // The unnamed stream is closed at the end of the statement, so the page is complete on disk
    // before groff opens it.
    std::ofstream(page, std::ios::binary) << contents;
    const auto text = folder / "page.txt";
    const auto warnings = folder / "warnings.txt";
    // Plain characters, no bold or underline, and long enough lines that no entry is broken.
    const std::string command = "LC_ALL=C.UTF-8 " + groff + " -man -ww -Tutf8 -rLL=200n -P-cbou '" +
                                page.string() + "' >'" + text.string() + "' 2>'" +
                                warnings.string() + "'";
    // Warnings alone need not change groff's exit status, so the file that caught its standard
    // error is checked as well.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(fileContents(warnings), "");
    const std::string formatted = fileContents(text);
    for (const MeasurementMode& mode : kMeasurementModes) {
        const std::string entry =
            GetParam().showsWindowEntries
                ? "\"" + std::string(mode.entryText) + "\": " + std::string(mode.description) + ","
                : "  " + std::string(mode.description) + "  ";
        const std::size_t at = formatted.find(entry);
        ASSERT_NE(at, std::string::npos) << entry;
        const std::string factor = " factor " + cli::numberText(mode.factor) + "\n";
        // The factor must end the entry's own line: with the line break at 50 and a factor text of
        // 10 characters, it starts at 41. A factor found only in a later line gives another
        // position and fails.
        EXPECT_EQ(formatted.find(factor, at), formatted.find('\n', at) - factor.size() + 1)
            << entry;
    }
    for (const std::string_view entry : kFilterEntries) {
        const std::string line = GetParam().showsWindowEntries
                                     ? std::string(entry) + ", filter byte "
                                     : std::string(entry) + "  byte ";
        EXPECT_NE(formatted.find(line), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ManualPageReading,
                         ::testing::Values(PageCase{"korvix-config", false},
                                           PageCase{"korvix-calc", true}),
                         [](const auto& page) {
                             // gtest allows only letters, digits and underscores in a parameter's
                             // name, so korvix-config becomes korvix_config.
                             std::string name = page.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace korvix::test
