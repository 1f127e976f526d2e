/*
 * Pins down how text, integers and reals turn into one another: malformed text is read without
 * failing, halves are rounded to the even neighbour, and the tagged value follows the same rules
 * when it converts between its kinds. The tests share no state.
 */
#include "calc/value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/code_text.h"

namespace korvix {
namespace {

// One sign may come first, but no space, so " 12" and "--7" give 0. Overflow keeps the low 32
// bits: 4294967296 is 2 to the power 32 and leaves 0.
TEST(DecimalReading, IntegerStopsAtFirstOtherCharacterAndWraps) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"", 0},
        {" 12", 0},
        {"12abc", 12},
        {"-7", -7},
        {"+7", 7},
        {"--7", 0},
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},  // wraps in 32 bits
        {"4294967296", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readDecimalInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Foreign characters are passed over, so "1,5" loses its comma and gives 15. A second point ends
// the number instead: "1.5.7" gives 1.5, not 1.57.
TEST(DecimalReading, RealSkipsOtherCharactersAndScales) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1,5", 15.0},          {"1.5", 1.5},
        {"1.5.7", 1.5},         {"-2.25", -2.25},
        {"2-5", 25.0},          {"1.5e2", 150.0},
        {"1.5E-1", 0.15},       {"", 0.0},
        {"117187.5", 117187.5}, {"166.6666666", 166.6666666},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(readDecimalReal(c.text), c.expected) << '"' << c.text << '"';
    }
}

// A half can go down or up, 62.5 to 62 but 187.5 to 188, and NaN gives 0.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double real;
        int32_t expected;
    } cases[] = {
        {2.5, 2},   {3.5, 4},     {0.5, 0},      {1.5, 2},     {-0.5, 0},      {-1.5, -2},
        {62.5, 62}, {187.5, 188}, {41.6667, 42}, {255.5, 256}, {2.4999999, 2}, {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundHalfEven(c.real), c.expected) << c.real;
    }
}

// Digits after the fifteenth are rounded off and replaced by zeros, so 123456789012345678 ends in
// 346000.
TEST(RealText, FifteenSignificantDigitsWithoutExponent) {
    const struct {
        double real;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {100.0, "100"},
        {166.6666666, "166.6666666"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.000125, "0.000125"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(realToText(c.real), c.expected) << c.real;
    }
}

TEST(TaggedValue, ConvertsBetweenKinds) {
    EXPECT_EQ(Value().toInteger(), 0);
    EXPECT_EQ(Value().toString(), "");
    EXPECT_EQ(Value().toReal(), 0.0);
    EXPECT_EQ(Value(int32_t{-42}).toString(), "-42");
    EXPECT_EQ(Value(int32_t{7}).toReal(), 7.0);
    EXPECT_EQ(Value("12abc").toInteger(), 12);
    EXPECT_EQ(Value("1,5").toReal(), 15.0);
    EXPECT_EQ(Value(2.5).toInteger(), 2);
    EXPECT_EQ(Value(3.5).toInteger(), 4);
    EXPECT_EQ(Value(1.5).toString(), "1.5");
    EXPECT_EQ(Value("EA").toString(), "EA");
}

// Two digits are a minimum, not a fixed width. A negative code shows its 32-bit two's complement:
// -234 becomes 2 to the power 32 less 234, or FFFFFF16.
TEST(CodeText, UpperCaseHexOfTheUnsignedValueAtLeastTwoDigits) {
    const struct {
        int32_t code;
        const char* expected;
    } cases[] = {
        {0, "00"},     {10, "0A"},         {255, "FF"},      {256, "100"},
        {1172, "494"}, {-234, "FFFFFF16"}, {-1, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeText(c.code), c.expected) << c.code;
    }
}

}  // namespace
}  // namespace korvix
