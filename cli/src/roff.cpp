/*
 * Prepares text for a roff manual page: it escapes characters that roff would read as its own,
 * turns a date into month and year, and rewrites non-ASCII UTF-8 as code point escapes. The
 * functions share no state, but roffText must come before withUnicodeEscapes, or the backslashes
 * of the new escapes would be escaped in turn.
 */
#include "cli/roff.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace korvix::cli {
namespace {

// The number of bytes of the UTF-8 sequence that starts with this byte, 0 when
// it cannot start one.
std::size_t sequenceLength(unsigned char first) {
    if (first < 0x80) {
        return 1;
    }
    if ((first & 0xE0) == 0xC0) {
        return 2;
    }
    if ((first & 0xF0) == 0xE0) {
        return 3;
    }
    if ((first & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

std::string unicodeEscape(uint32_t codePoint) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string digits;
    // At least four digits, with zeros in front: 0x41F gives 041F, while 0x1F600 keeps its five.
    for (; codePoint != 0 || digits.size() < 4; codePoint >>= 4) {
        digits.insert(digits.begin(), kDigits[codePoint & 0xF]);
    }
    return "\\[u" + digits + "]";
}

}  // namespace

std::string roffText(std::string_view text) {
    // A dot or apostrophe at the start would make the line a roff request; the zero-width \& in
    // front keeps it text.
    std::string escaped = text.starts_with('.') || text.starts_with('\'') ? "\\&" : "";
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string manualPageDate(std::string_view isoDate) {
    constexpr std::array<std::string_view, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    int month = 0;
    if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') {
        return std::string(isoDate);
    }
    const char* monthStart = isoDate.data() + 5;
    const std::from_chars_result read = std::from_chars(monthStart, monthStart + 2, month);
    // Both digits must be consumed: "3-" stops after one, and the date comes back unchanged.
    // 2024-03-15 gives "March 2024".
    if (read.ptr != monthStart + 2 || month < 1 || month > 12) {
        return std::string(isoDate);
    }
    return std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " +
           std::string(isoDate.substr(0, 4));
}

std::string withUnicodeEscapes(std::string_view utf8Page) {
    std::string page;
    std::size_t i = 0;
    while (i < utf8Page.size()) {
        const auto first = static_cast<unsigned char>(utf8Page[i]);
        const std::size_t length = sequenceLength(first);
        if (length == 1) {
            page += utf8Page[i++];
            continue;
        }
        if (length == 0 || i + length > utf8Page.size()) {
            // Not UTF-8: shown as a question mark rather than as a wrong letter.
            page += '?';
            // Just one byte is skipped, so a character that starts right after a bad byte is still
            // read.
            ++i;
            continue;
        }
        // The mask drops the length bits: for the bytes D0 9F it leaves 0x10, and the loop appends
        // the six bits 0x1F to make 0x41F.
        uint32_t codePoint = first & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8Page[i + k]) & 0x3Fu);
        }
        page += unicodeEscape(codePoint);
        i += length;
    }
    return page;
}

}  // namespace korvix::cli
