#include "cli/backup_options.h"

#include <cstdlib>
#include <vector>

namespace korvix::cli {

namespace {

// "'none', 'off', ...": every word CONTROL takes, for a message.
std::string validWords() {
    std::string text;
    for (const ControlWord& word : backupControlWords()) {
        text += (text.empty() ? "" : ", ") + inQuotes(word.word);
    }
    return text;
}

// A suffix that names no file beside the firmware: empty, or with a folder in it.
bool badSuffix(std::string_view suffix) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "/\\";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    return suffix.empty() || suffix.find_first_of(kSeparators) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> systemEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

const std::vector<ControlWord>& backupControlWords() {
    static const std::vector<ControlWord> words = {
        {"none", BackupControl::None},         {"off", BackupControl::None},
        {"simple", BackupControl::Simple},     {"never", BackupControl::Simple},
        {"existing", BackupControl::Existing}, {"nil", BackupControl::Existing},
        {"numbered", BackupControl::Numbered}, {"t", BackupControl::Numbered},
    };
    return words;
}

BackupControl backupControl(std::string_view word, std::string_view context) {
    std::optional<BackupControl> found;
    bool ambiguous = false;
    for (const ControlWord& candidate : backupControlWords()) {
        if (candidate.word == word) {
            return candidate.control;
        }
        if (!word.empty() && candidate.word.starts_with(word)) {
            ambiguous = ambiguous || (found && *found != candidate.control);
            found = candidate.control;
        }
    }
    if (!found || ambiguous) {
        throw UsageError((found ? "ambiguous argument " : "invalid argument ") + inQuotes(word) +
                         " for " + inQuotes(context) + " (valid arguments: " + validWords() + ")");
    }
    return *found;
}

BackupChoice backupChoice(const CommandLine& line, const Environment& environment) {
    BackupChoice choice;
    const auto backup = line.options.find("--backup");
    const auto suffix = line.options.find("--suffix");
    if (suffix != line.options.end()) {
        if (badSuffix(suffix->second)) {
            throw UsageError("--suffix: " + inQuotes(suffix->second) +
                             " is no suffix of a file name beside the firmware (it is empty or "
                             "names a folder)");
        }
        choice.suffix = suffix->second;
    } else if (const std::optional<std::string> variable = environment("SIMPLE_BACKUP_SUFFIX");
               variable && !badSuffix(*variable)) {
        choice.suffix = *variable;
    }
    if (backup == line.options.end() && suffix == line.options.end()) {
        return choice;
    }
    // An empty CONTROL is none given, and so is an empty variable: existing.
    if (backup != line.options.end() && !backup->second.empty()) {
        choice.control = backupControl(backup->second, "--backup");
    } else if (const std::optional<std::string> variable = environment("VERSION_CONTROL");
               variable && !variable->empty()) {
        choice.control = backupControl(*variable, "$VERSION_CONTROL");
    } else {
        choice.control = BackupControl::Existing;
    }
    return choice;
}

}  // namespace korvix::cli
