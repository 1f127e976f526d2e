#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "files/backup_names.h"

// The backup options of patch, as GNU cp, mv and install take them:
//
//   -b, --backup[=CONTROL]  none (off), numbered (t), existing (nil) or simple
//                           (never), or an abbreviation that names one of them;
//                           without CONTROL, $VERSION_CONTROL, or existing
//   -S, --suffix=SUFFIX     the suffix of simple backups instead of
//                           $SIMPLE_BACKUP_SUFFIX or "~"; asks for a backup too
namespace korvix::cli {

// A variable of the environment; none when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
std::optional<std::string> systemEnvironment(std::string_view name);

// The words CONTROL takes, each with the control it names, in the order
// messages and the completion list them.
struct ControlWord {
    std::string_view word;
    BackupControl control;
};
const std::vector<ControlWord>& backupControlWords();

// The control a word names: one of the words, or the start of words that all
// name the same control ("nu" numbered, "s" simple). Any other word is a
// UsageError, "invalid argument" or "ambiguous argument" for the context
// ("--backup", "$VERSION_CONTROL").
BackupControl backupControl(std::string_view word, std::string_view context);

struct BackupChoice {
    BackupControl control = BackupControl::None;
    std::string suffix = "~";

    bool operator==(const BackupChoice&) const = default;
};

// What --backup, -b and --suffix ask for, with the environment's
// VERSION_CONTROL and SIMPLE_BACKUP_SUFFIX where they leave it open. A
// suffix from the environment that is empty or holds a folder separator is
// not taken; given with --suffix, such a suffix is a UsageError.
BackupChoice backupChoice(const CommandLine& line, const Environment& environment);

}  // namespace korvix::cli
