#include "numbers/integer_box.h"

#include <limits>
#include <string>

#include "numbers/code_text.h"

namespace korvix {
namespace {

// Accumulates digits of the given base into a 64-bit total and refuses a
// total that leaves the 32-bit range, so a long number never wraps into another.
std::optional<int64_t> readDigits(std::string_view digits, int base) {
    if (digits.empty()) {
        return std::nullopt;
    }
    int64_t total = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base) {
            return std::nullopt;
        }
        total = total * base + digit;
        if (total > int64_t{std::numeric_limits<uint32_t>::max()}) {
            return std::nullopt;
        }
    }
    return total;
}

std::optional<int32_t> toInt32(std::optional<int64_t> value) {
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

}  // namespace

std::optional<int32_t> readBoxInteger(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    const std::string_view t(lowered);
    if (t.starts_with('$')) {
        return toInt32(readDigits(t.substr(1), 16));
    }
    if (t.starts_with('+')) {
        return toInt32(readDigits(t.substr(1), 10));
    }
    if (t.starts_with('-')) {
        const auto magnitude = readDigits(t.substr(1), 10);
        return magnitude ? toInt32(-*magnitude) : std::nullopt;
    }
    if (t.size() >= 2 && t.starts_with("0x")) {
        return toInt32(readDigits(t.substr(2), 16));
    }
    return toInt32(readDigits(t, 10));
}

BoxEdit judgeBoxEdit(std::string_view text) {
    using Outcome = BoxEdit::Outcome;
    if (const auto value = readBoxInteger(text)) {
        return {Outcome::Accepted, value};
    }
    // A text that would become an integer with one more digit is an entry under way.
    std::string extended(text);
    extended.push_back('0');
    if (readBoxInteger(extended)) {
        return {Outcome::Pending, std::nullopt};
    }
    return {Outcome::Refused, std::nullopt};
}

}  // namespace korvix
