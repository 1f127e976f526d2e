#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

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

}  // namespace korvix
