/*
 * Converts between integers, reals and texts under fixed rules that do not depend on the locale.
 * The Value methods switch on the stored kind and hand the conversions to the free functions
 * below, which also serve each other: readDecimalReal() and realToText() both read their exponents
 * with readDecimalInteger(). Malformed or out-of-range input gives a defined result instead of an
 * error.
 */
#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace korvix {

int32_t Value::toInteger() const {
    // kind() is the variant's index cast to Kind, so the cases match std::get only while Kind and
    // m_data list their alternatives in the same order.
    switch (kind()) {
        case Kind::None:
            return 0;
        case Kind::Integer:
            return std::get<int32_t>(m_data);
        case Kind::String:
            return readDecimalInteger(std::get<std::string>(m_data));
        case Kind::Real:
            return roundHalfEven(std::get<double>(m_data));
    }
    return 0;
}

double Value::toReal() const {
    switch (kind()) {
        case Kind::None:
            return 0.0;
        case Kind::Integer:
            return static_cast<double>(std::get<int32_t>(m_data));
        case Kind::String:
            return readDecimalReal(std::get<std::string>(m_data));
        case Kind::Real:
            return std::get<double>(m_data);
    }
    return 0.0;
}

std::string Value::toString() const {
    switch (kind()) {
        case Kind::None:
            return {};
        case Kind::Integer:
            return integerToText(std::get<int32_t>(m_data));
        case Kind::String:
            return std::get<std::string>(m_data);
        case Kind::Real:
            return realToText(std::get<double>(m_data));
    }
    return {};
}

int32_t readDecimalInteger(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    uint32_t value = 0;  // unsigned arithmetic wraps in 32 bits without undefined behaviour
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10u + static_cast<uint32_t>(text[pos] - '0');
    }
    if (negative) {
        // Negating modulo 2^32 lets even "-2147483648" come out exactly, although its magnitude
        // does not fit int32_t.
        value = 0u - value;
    }
    return static_cast<int32_t>(value);
}

double readDecimalReal(std::string_view text) {
    std::string integerDigits;
    std::string fractionDigits;
    bool negative = false;
    bool inFraction = false;
    int exponent = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            (inFraction ? fractionDigits : integerDigits) += c;
        } else if (c == '-' && pos == 0) {
            negative = true;
        } else if (c == '.') {
            if (inFraction) {
                break;
            }
            inFraction = true;
        } else if (c == 'e' || c == 'E') {
            // The exponent brings its own sign: "-1.5e-2" becomes the literal "1.5e-2", and the
            // leading minus is applied only at the return.
            exponent = readDecimalInteger(text.substr(pos + 1));
            break;
        }
    }
    if (integerDigits.empty() && fractionDigits.empty()) {
        return negative ? -0.0 : 0.0;
    }
    // Let the library do the decimal-to-binary rounding: it is exact to the last bit
    // and does not depend on the process locale.
    std::string literal = (integerDigits.empty() ? "0" : integerDigits) + "." +
                          (fractionDigits.empty() ? "0" : fractionDigits) + "e" +
                          std::to_string(exponent);
    double result = 0.0;
    const auto [end, error] =
        std::from_chars(literal.data(), literal.data() + literal.size(), result);
    (void)end;
    // from_chars reports too large and too small with the same error and leaves the result
    // untouched, so the sign of the exponent picks infinity ("1e999") or 0.0 ("1e-999").
    if (error == std::errc::result_out_of_range) {
        result = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -result : result;
}

int32_t roundHalfEven(double real) {
    // NaN would pass both limit checks below and reach an undefined cast.
    if (std::isnan(real)) {
        return 0;
    }
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(real);
    constexpr double kLimit = 9.2e18;  // inside the 64-bit range
    // Casting a double outside the int64_t range is undefined, so values from 9.2e18 up in
    // magnitude saturate; smaller ones go on to the wrapping cast.
    if (rounded >= kLimit || rounded <= -kLimit) {
        return rounded > 0 ? std::numeric_limits<int32_t>::max()
                           : std::numeric_limits<int32_t>::min();
    }
    // Going through uint32_t keeps the low 32 bits: 3000000000 becomes -1294967296.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(rounded)));
}

std::string realToText(double real) {
    if (real == 0.0 || std::isnan(real)) {
        return "0";
    }
    // Infinity has no exponent in to_chars output, so it must leave before the search for 'e'.
    if (std::isinf(real)) {
        return real > 0 ? "INF" : "-INF";
    }
    // 15 significant digits in scientific form, then laid out as a plain decimal.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, real, std::chars_format::scientific, 14);
    (void)error;
    const std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t ePos = sci.find('e');
    std::string_view mantissa = sci.substr(0, ePos);
    const int exponent = readDecimalInteger(sci.substr(ePos + 1));
    std::string sign;
    if (mantissa.front() == '-') {
        sign = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string result;
    const int pointAt = exponent + 1;  // digits before the decimal point
    // The three layouts by example: 0.05 has digits "5" and pointAt -1, so one zero follows "0.";
    // 1500 has "15" and 4, so two zeros are appended; 1234.5 has "12345" and 4, so the point falls
    // inside the digits.
    if (pointAt <= 0) {
        result = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        result = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        result = digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
                 digits.substr(static_cast<std::size_t>(pointAt));
    }
    return sign + result;
}

std::string integerToText(int32_t integer) {
    return std::to_string(integer);
}

}  // namespace korvix
