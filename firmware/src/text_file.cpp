#include "firmware/text_file.h"

namespace korvix {
namespace {

// Decodes one UTF-8 sequence starting at pos; advances pos. Bad bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 1;
    char32_t cp = 0xFFFD;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + length > text.size()) {
        pos = text.size();
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            pos += i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3Fu);
    }
    pos += length;
    return cp;
}

char windows1251(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<char>(cp);
    }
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
    result.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        result += windows1251(nextCodePoint(utf8, pos));
    }
    return result;
}

std::string textFileBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += toWindows1251(line);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace korvix
