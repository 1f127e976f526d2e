// patch's backup options as GNU cp, mv and install take them: -b,
// --backup[=CONTROL] and --suffix, with VERSION_CONTROL and
// SIMPLE_BACKUP_SUFFIX from the environment.
#include "cli/backup_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tool_run.h"

namespace korvix::test {
namespace {

using cli::BackupChoice;

std::string describe(const BackupChoice& choice) {
    const char* names[] = {"none", "simple", "existing", "numbered"};
    return std::string(names[static_cast<int>(choice.control)]) + " " + choice.suffix;
}

// The choice for the words after "patch fw.hex" in an environment, or the
// message of the UsageError.
std::string choiceFor(const std::vector<std::string>& words,
                      const std::map<std::string, std::string>& variables) {
    const cli::Environment environment = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        return found != variables.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
    try {
        return describe(cli::backupChoice(
            cli::parseCommandLine(withOptions({"patch", "fw.hex"}, words)), environment));
    } catch (const cli::UsageError& error) {
        return error.what();
    }
}

TEST(BackupOptions, ControlSuffixAndEnvironment) {
    const std::string valid =
        " (valid arguments: 'none', 'off', 'simple', 'never', 'existing', 'nil', 'numbered', "
        "'t')";
    const struct {
        std::vector<std::string> words;
        std::map<std::string, std::string> variables;
        std::string choice;
    } cases[] = {
        // No backup option: none, whatever the environment says.
        {{}, {{"VERSION_CONTROL", "numbered"}}, "none ~"},
        {{}, {{"VERSION_CONTROL", "bogus"}}, "none ~"},
        // Each CONTROL word, and abbreviations that name one control.
        {{"--backup=none"}, {}, "none ~"},
        {{"--backup=off"}, {}, "none ~"},
        {{"--backup=simple"}, {}, "simple ~"},
        {{"--backup=never"}, {}, "simple ~"},
        {{"--backup=existing"}, {}, "existing ~"},
        {{"--backup=nil"}, {}, "existing ~"},
        {{"--backup=numbered"}, {}, "numbered ~"},
        {{"--backup=t"}, {}, "numbered ~"},
        {{"--backup=nu"}, {}, "numbered ~"},
        {{"--backup=s"}, {}, "simple ~"},
        {{"--backup=ne"}, {}, "simple ~"},
        {{"--backup=e"}, {}, "existing ~"},
        {{"--backup=o"}, {}, "none ~"},
        // CONTROL wins over the environment.
        {{"--backup=simple"}, {{"VERSION_CONTROL", "numbered"}}, "simple ~"},
        // Without CONTROL: VERSION_CONTROL, or existing when it is unset or empty.
        {{"--backup"}, {}, "existing ~"},
        {{"-b"}, {}, "existing ~"},
        {{"--backup="}, {}, "existing ~"},
        {{"-b"}, {{"VERSION_CONTROL", "t"}}, "numbered ~"},
        {{"-b"}, {{"VERSION_CONTROL", "never"}}, "simple ~"},
        {{"-b"}, {{"VERSION_CONTROL", "off"}}, "none ~"},
        {{"--backup"}, {{"VERSION_CONTROL", "nil"}}, "existing ~"},
        {{"-b"}, {{"VERSION_CONTROL", ""}}, "existing ~"},
        // The suffix: --suffix, else SIMPLE_BACKUP_SUFFIX when it names a file
        // beside the firmware, else "~"; --suffix alone asks for a backup.
        {{"-b", "--suffix", ".orig"}, {{"SIMPLE_BACKUP_SUFFIX", ".bak"}}, "existing .orig"},
        {{"-b"}, {{"SIMPLE_BACKUP_SUFFIX", ".bak"}}, "existing .bak"},
        {{"-b"}, {{"SIMPLE_BACKUP_SUFFIX", ""}}, "existing ~"},
        {{"-b"}, {{"SIMPLE_BACKUP_SUFFIX", "old/"}}, "existing ~"},
        {{"--suffix=.old"}, {}, "existing .old"},
        {{"-S", ".old"}, {{"VERSION_CONTROL", "simple"}}, "simple .old"},
        {{"--backup=none", "-S", ".old"}, {}, "none .old"},
        // What is refused.
        {{"--backup=n"}, {}, "ambiguous argument 'n' for '--backup'" + valid},
        {{"--backup=nonsense"}, {}, "invalid argument 'nonsense' for '--backup'" + valid},
        {{"--backup=NONE"}, {}, "invalid argument 'NONE' for '--backup'" + valid},
        {{"-b"},
         {{"VERSION_CONTROL", "foo"}},
         "invalid argument 'foo' for '$VERSION_CONTROL'" + valid},
        {{"-b"},
         {{"VERSION_CONTROL", "n"}},
         "ambiguous argument 'n' for '$VERSION_CONTROL'" + valid},
        {{"--suffix="},
         {},
         "--suffix: '' is no suffix of a file name beside the firmware (it is "
         "empty or names a folder)"},
        {{"-S", "a/b"},
         {},
         "--suffix: 'a/b' is no suffix of a file name beside the firmware (it is "
         "empty or names a folder)"},
        {{"-bt"}, {}, "unknown option '-bt' (see --help)"},
        {{"-b", "--backup=t"}, {}, "option --backup is given twice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choiceFor(c.words, c.variables), c.choice) << callText(c.words);
    }
}

// "--backup" takes no next word as its CONTROL: that is the file.
TEST(BackupOptions, AValueOnlyAfterTheEqualsSign) {
    const cli::CommandLine line = cli::parseCommandLine({"patch", "--backup", "numbered"});
    EXPECT_EQ(line.arguments, std::vector<std::string>{"numbered"});
    EXPECT_EQ(line.options.at("--backup"), "");
}

}  // namespace
}  // namespace korvix::test
