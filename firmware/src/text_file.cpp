/*
 * Turns UTF-8 lines into the bytes of a Windows-1251 text file with CR LF endings. textFileBytes()
 * converts line by line through toWindows1251(), which replaces what it cannot map with "?".
 */
#include "firmware/text_file.h"

namespace korvix {
namespace {

char windows1251(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
    // Both tables keep these letters in the same order, so an offset suffices: 0x0410 gives 0xC0
    // and 0x044F gives 0xFF.
    if (cp >= 0x0410 && cp <= 0x044F) {  // А..я
        return static_cast<char>(0xC0 + (cp - 0x0410));
    }
    switch (cp) {
        case 0x0401:  // Ё
            return static_cast<char>(0xA8);
        case 0x0451:  // ё
            return static_cast<char>(0xB8);
        case 0x00A0:
            return static_cast<char>(0xA0);
        case 0x00AB:  // «
            return static_cast<char>(0xAB);
        case 0x00BB:  // »
            return static_cast<char>(0xBB);
        case 0x2013:
            return static_cast<char>(0x96);
        case 0x2014:
            return static_cast<char>(0x97);
        case 0x2116:  // №
            return static_cast<char>(0xB9);
        default:
            return '?';
    }
}

}  // namespace

std::string toWindows1251(std::string_view utf8) {
    std::string result;
    // Each character becomes one byte, so the result is never longer than the input.
    result.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<Utf8Character> character = firstUtf8Character(utf8.substr(pos));
        // A byte that is no UTF-8 becomes "?" on its own.
        result += character ? windows1251(character->codePoint) : '?';
        // Stepping by one after a bad byte guarantees progress and lets reading resume at the next
        // character.
        pos += character ? character->length : 1;
    }
    return result;
}

std::string textFileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += toWindows1251(line);
        // The last line gets an ending too.
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace korvix
