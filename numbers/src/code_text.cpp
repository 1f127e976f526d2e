/*
 * Turns a code into uppercase hexadecimal text of at least two digits, with or without a leading
 * $.
 */
#include "numbers/code_text.h"

namespace korvix {

std::string codeText(int32_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned, so the shifts reach zero for a negative code too: -1 gives FFFFFFFF, which fills
    // all eight places.
    auto value = static_cast<uint32_t>(code);
    char reversed[8];
    std::size_t count = 0;
    do {
        reversed[count++] = kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    if (count < 2) {
        reversed[count++] = '0';
    }
    std::string text(count, '0');
    for (std::size_t i = 0; i < count; ++i) {
        text[i] = reversed[count - 1 - i];
    }
    return text;
}

std::string markedCodeText(int32_t code) {
    return "$" + codeText(code);
}

}  // namespace korvix
