#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvix {

// The UTF-8 character at the start of a text: its code point and its length in
// bytes; none where the text starts with no whole character (a byte that starts
// none, or a character cut short). Names, texts and saved files read UTF-8
// through this one decoder.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0;
};
std::optional<Utf8Character> firstUtf8Character(std::string_view text);

// UTF-8 text to the single bytes of the Windows Cyrillic code page (windows-1251),
// in which the firmware tools read the saved files. A character that page lacks becomes "?".
std::string toWindows1251(std::string_view utf8);

// The bytes of a saved text file: every line in windows-1251, each followed by CR LF.
std::string textFileBytes(const std::vector<std::string>& lines);

}  // namespace korvix
