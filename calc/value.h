#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace korvix {

// A value that passes between the blocks of the calculator: nothing, a signed
// 32-bit integer, a text or a real number. Each kind converts to the others on
// request by the fixed rules below, so a receiver never cares what it was sent.
class Value {
public:
    enum class Kind { None, Integer, String, Real };

    Value() = default;
    Value(int32_t integer) : m_data(integer) {}
    Value(double real) : m_data(real) {}
    Value(std::string text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(std::string(text)) {}

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isInteger() const { return kind() == Kind::Integer; }

    // No value gives 0; a text is read as a decimal integer; a real is
    // rounded to the nearest integer, halves to the even neighbour.
    int32_t toInteger() const;
    // No value gives 0.0; a text is read as a decimal real.
    double toReal() const;
    // No value gives ""; an integer its decimal digits; a real 15 significant digits.
    std::string toString() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, int32_t, std::string, double> m_data;
};

// Optional sign, then decimal digits up to the first other character; no blanks
// are skipped and an overflow wraps in 32 bits (" 12" gives 0, "12abc" gives 12).
int32_t readDecimalInteger(std::string_view text);

// "-" counts only as the first character, the first "." starts the fraction and
// a second one ends the reading, "E"/"e" scales by the power of ten that follows
// and ends it, every other character is skipped ("1,5" gives 15).
double readDecimalReal(std::string_view text);

// Nearest integer, exact halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
// Values beyond the 32-bit range wrap like an integer overflow; NaN gives 0.
int32_t roundHalfEven(double real);

// "0" for zero, otherwise 15 significant digits with "." as separator, no
// trailing zeros, no trailing point and never an exponent.
std::string realToText(double real);

// Decimal digits of an integer, "-" before a negative one.
std::string integerToText(int32_t integer);

}  // namespace korvix
