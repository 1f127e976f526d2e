/*
 * Writes a number as hexadecimal text, collecting the digits from the lowest up and reversing them
 * at the end.
 */
#include "code_text.h"

namespace korvix {

std::string codeText(int32_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned, so the shift brings in zeros and the loop ends for negative codes too.
    auto value = static_cast<uint32_t>(code);
    std::string reversed;
    do {
        reversed += kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    if (reversed.size() < 2) {
        reversed += '0';
    }
    return {reversed.rbegin(), reversed.rend()};
}

}  // namespace korvix
