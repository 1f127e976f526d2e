/*
 * Chooses the name under which a file's previous content is kept. backupName decides from a given
 * list of names and does not look at the disk; backupNameNow first lists the folder when the
 * control needs it, then passes the names on. Numbers are handled as strings of digits throughout,
 * which works because backupNumber lets none with a leading zero through.
 */
#include "files/backup_names.h"

#include <algorithm>
#include <system_error>

#include "files/files.h"
#include "shared.h"

namespace korvix {

namespace {

// The number N of a name FILE.~N~ (digits, the first not 0); empty for any
// other name. The number is kept as its digits: it may exceed any integer.
fs::path::string_type backupNumber(const fs::path::string_type& base,
                                   const fs::path::string_type& name) {
    using Char = fs::path::value_type;
    const fs::path::string_type opening = base + fs::path::string_type{Char('.'), Char('~')};
    // The two extra characters are one digit and the closing tilde, so the digits below are never
    // empty: korvix.hex.~~ has 13 characters, one short of the 14 needed.
    if (name.size() < opening.size() + 2 || name.compare(0, opening.size(), opening) != 0 ||
        name.back() != Char('~')) {
        return {};
    }
    const fs::path::string_type digits =
        name.substr(opening.size(), name.size() - opening.size() - 1);
    const bool allDigits = std::all_of(digits.begin(), digits.end(),
                                       [](Char c) { return c >= Char('0') && c <= Char('9'); });
    return allDigits && digits.front() != Char('0') ? digits : fs::path::string_type();
}

// Whether one number of digits is below another.
bool lessNumber(const fs::path::string_type& one, const fs::path::string_type& other) {
    // With no leading zeros the longer number is the larger: 9 is below 10, though as text it
    // sorts after it.
    return one.size() != other.size() ? one.size() < other.size() : one < other;
}

// The number after one, in digits: "9" gives "10".
fs::path::string_type nextNumber(fs::path::string_type digits) {
    using Char = fs::path::value_type;
    // Carries from the last digit: 129 becomes 130. When every digit is 9 the loop runs out, and
    // 99, by then 00, gets a 1 in front.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != Char('9')) {
            ++*digit;
            return digits;
        }
        *digit = Char('0');
    }
    return Char('1') + digits;
}

}  // namespace

std::optional<BackupName> backupName(const fs::path& file, BackupControl control,
                                     std::string_view simpleSuffix,
                                     const std::vector<fs::path>& namesInFolder) {
    using Char = fs::path::value_type;
    if (control == BackupControl::None) {
        return std::nullopt;
    }
    const fs::path::string_type base = file.filename().native();
    fs::path::string_type highest;
    if (control != BackupControl::Simple) {
        for (const fs::path& name : namesInFolder) {
            const fs::path::string_type number = backupNumber(base, name.native());
            if (!number.empty() && (highest.empty() || lessNumber(highest, number))) {
                highest = number;
            }
        }
    }
    // Existing without a numbered backup falls back to the simple name, while Numbered goes on and
    // starts at 1.
    if (control == BackupControl::Simple ||
        (control == BackupControl::Existing && highest.empty())) {
        fs::path name = file;
        name += pathFromUtf8(simpleSuffix);
        return BackupName{name, true};
    }
    // Gaps are not filled: with ~1~ and ~3~ present the next is ~4~.
    const fs::path::string_type number =
        highest.empty() ? fs::path::string_type{Char('1')} : nextNumber(highest);
    fs::path name = file;
    name += fs::path::string_type{Char('.'), Char('~')} + number + Char('~');
    return BackupName{name, false};
}

std::optional<BackupName> backupNameNow(const fs::path& file, BackupControl control,
                                        std::string_view simpleSuffix) {
    std::vector<fs::path> names;
    if (control == BackupControl::Existing || control == BackupControl::Numbered) {
        std::error_code error;
        // The error code keeps a failed open or step from throwing; it ends the loop, and names
        // gathered until then still count.
        for (fs::directory_iterator entry(folderOrCurrent(folderOf(file)), error), end;
             !error && entry != end; entry.increment(error)) {
            names.push_back(entry->path().filename());
        }
    }
    return backupName(file, control, simpleSuffix, names);
}

}  // namespace korvix
