#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The name under which a write keeps a file's previous content, by the
// conventions of the GNU tools' backups (cp, mv, install):
//
//   simple    FILE followed by a suffix ("korvix.hex~"), replaced by the next one;
//   numbered  FILE.~N~, N one more than the highest number already there
//             ("korvix.hex.~1~", "korvix.hex.~2~" ...);
//   existing  numbered for a file that has numbered backups already, simple
//             for any other.
namespace korvix {

enum class BackupControl { None, Simple, Existing, Numbered };

// What the numbered name is, and whether a file under it may be replaced.
struct BackupName {
    std::filesystem::path name;
    // A simple backup replaces the previous one; a numbered name must be new.
    bool replaceExisting = false;

    bool operator==(const BackupName&) const = default;
};

// The backup name of the file for the control, from the names of the files
// in its folder (just the names, without folders). None for
// BackupControl::None. The suffix must be a non-empty name of one component.
std::optional<BackupName> backupName(const std::filesystem::path& file, BackupControl control,
                                     std::string_view simpleSuffix,
                                     const std::vector<std::filesystem::path>& namesInFolder);

// The same, looking at the folder of the file now: a folder that cannot be
// listed has no numbered backups.
std::optional<BackupName> backupNameNow(const std::filesystem::path& file, BackupControl control,
                                        std::string_view simpleSuffix);

}  // namespace korvix
