#include "numbers/integer_box.h"

#include <gtest/gtest.h>

namespace korvix {
namespace {

TEST(BoxReading, AcceptsDecimalSignedAndHexadecimalText) {
    const struct {
        const char* text;
        std::optional<int32_t> expected;
    } cases[] = {
        {"500", 500},
        {"0500", 500},
        {"+500", 500},
        {"-500", -500},
        {"$1F4", 500},
        {"$1f4", 500},
        {"0x1f4", 500},
        {"0X1F4", 500},
        {"0", 0},
        {"-0", 0},
        {"0x0", 0},
        {"$0", 0},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {" 500", std::nullopt},
        {"500 ", std::nullopt},
        {"5a", std::nullopt},
        {"12abc", std::nullopt},
        {"-$10", std::nullopt},
        {"-0x10", std::nullopt},
        {"$-10", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
        // Numbers outside the 32-bit range are refused, never wrapped into another value.
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", std::nullopt},
        {"$FFFFFFFF", std::nullopt},
        {"0xFFFFFFFF", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBoxInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

// What a box does with the text an edit would leave: an integer is taken and
// reported, an entry under way is taken and reported as no number, anything
// else is refused and changes nothing.
TEST(BoxEditJudging, TakesIntegersAndEntriesUnderWayAndRefusesTheRest) {
    using Outcome = BoxEdit::Outcome;
    const struct {
        const char* text;
        Outcome outcome;
        std::optional<int32_t> value;
    } cases[] = {
        {"5000", Outcome::Accepted, 5000},
        {"0", Outcome::Accepted, 0},
        {"-5", Outcome::Accepted, -5},
        {"$1f", Outcome::Accepted, 31},
        // An emptied box stays empty while the user types: no "0" is put in.
        {"", Outcome::Pending, std::nullopt},
        {"-", Outcome::Pending, std::nullopt},
        {"+", Outcome::Pending, std::nullopt},
        {"$", Outcome::Pending, std::nullopt},
        {"0x", Outcome::Pending, std::nullopt},
        {"x", Outcome::Refused, std::nullopt},
        {"x4000", Outcome::Refused, std::nullopt},
        {"15x00", Outcome::Refused, std::nullopt},
        {"5 100", Outcome::Refused, std::nullopt},
        {"0xg", Outcome::Refused, std::nullopt},
        {"21474836470", Outcome::Refused, std::nullopt},
    };
    for (const auto& c : cases) {
        const BoxEdit edit = judgeBoxEdit(c.text);
        EXPECT_EQ(edit.outcome, c.outcome) << '"' << c.text << '"';
        EXPECT_EQ(edit.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(edit.reportsChange(), c.outcome != Outcome::Refused) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace korvix
