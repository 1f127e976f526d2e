#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvix {

// UTF-8 text to the single bytes of the Windows Cyrillic code page (windows-1251),
// in which the firmware tools read the saved files. A character that page lacks becomes "?".
std::string toWindows1251(std::string_view utf8);

// The bytes of a saved text file: every line in windows-1251, each followed by CR LF.
std::string textFileBytes(const std::vector<std::string>& lines);

// The whole content of a file, or the system's error when it cannot be read.
struct FileContent {
    std::string bytes;
    std::error_code error;
};
FileContent readWholeFile(const std::filesystem::path& file);

// Writes the bytes to a new file beside the target and moves it over the target
// only once it is complete, so an interrupted or failed write never leaves a cut
// file behind and an older file stays as it was. Returns the system's error, or
// no error on success.
std::error_code writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace korvix
