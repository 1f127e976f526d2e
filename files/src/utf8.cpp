/*
 * Decodes the character at the start of a UTF-8 text: the lead byte fixes the length, and each
 * further byte adds six bits.
 */
#include "files/utf8.h"

namespace korvix {

std::optional<Utf8Character> firstUtf8Character(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return Utf8Character{lead, 1};
    }
    // C0 and C1 would start a second form of an ASCII letter; above F4 lies no character.
    const std::size_t length = lead >= 0xF5   ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2
                                              : 0;
    // Length 0 also covers a continuation byte, 80 to BF, in the lead's place. The size check
    // keeps the loop below inside the text.
    if (length == 0 || length > text.size()) {
        return std::nullopt;
    }
    // Drops the lead's length marker: for E2 82 AC the mask is 0F, leaving 2, and the loop makes
    // that 82, then 20AC.
    char32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return Utf8Character{codePoint, length};
}

}  // namespace korvix
