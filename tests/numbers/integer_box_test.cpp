#include "numbers/integer_box.h"

#include <gtest/gtest.h>

#include <vector>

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

// A user's edits replayed on one box: each row is the text after an edit, with its caret.
struct EditStep {
    const char* text;
    int caret;
    BoxCorrection::Outcome outcome;
    const char* shown;
    int shownCaret;
    std::optional<int32_t> reported;
};

void replay(const char* initial, const std::vector<EditStep>& steps) {
    IntegerBox box(initial);
    for (const EditStep& step : steps) {
        const BoxCorrection result = box.edit(step.text, step.caret);
        EXPECT_EQ(result.outcome, step.outcome) << '"' << step.text << '"';
        EXPECT_EQ(result.text, step.shown) << '"' << step.text << '"';
        EXPECT_EQ(result.caret, step.shownCaret) << '"' << step.text << '"';
        EXPECT_EQ(result.value, step.reported) << '"' << step.text << '"';
        EXPECT_EQ(result.reportsChange(), step.reported.has_value());
    }
}

using Outcome = BoxCorrection::Outcome;

TEST(IntegerBoxEditing, TypingDigitByDigitReportsEveryValidText) {
    replay("500", {{"5000", 4, Outcome::Accepted, "5000", 4, 5000},
                   {"500", 3, Outcome::Accepted, "500", 3, 500},
                   {"7500", 1, Outcome::Accepted, "7500", 1, 7500}});
}

TEST(IntegerBoxEditing, ALetterPutsBackTheLastGoodTextAndCaret) {
    replay("500", {{"5100", 2, Outcome::Accepted, "5100", 2, 5100},
                   {"51x00", 3, Outcome::Restored, "5100", 2, std::nullopt},
                   {"5 100", 2, Outcome::Restored, "5100", 2, std::nullopt}});
}

TEST(IntegerBoxEditing, TheInitialTextIsTheFirstGoodOneWithCaretAtStart) {
    replay("1000", {{"1000q", 5, Outcome::Restored, "1000", 0, std::nullopt}});
}

TEST(IntegerBoxEditing, AnEmptiedBoxShowsZeroAndReportsNothing) {
    replay("500", {{"", 0, Outcome::Zeroed, "0", 0, std::nullopt},
                   // "0" is now the last good text.
                   {"0z", 2, Outcome::Restored, "0", 0, std::nullopt},
                   {"70", 1, Outcome::Accepted, "70", 1, 70}});
}

TEST(IntegerBoxEditing, AnEntryUnderWayStaysWithoutReport) {
    replay("500", {{"-", 1, Outcome::Pending, "-", 1, std::nullopt},
                   {"-5", 2, Outcome::Accepted, "-5", 2, -5},
                   {"$", 1, Outcome::Pending, "$", 1, std::nullopt},
                   {"$1f", 3, Outcome::Accepted, "$1f", 3, 31},
                   {"0", 1, Outcome::Accepted, "0", 1, 0},
                   {"0x", 2, Outcome::Pending, "0x", 2, std::nullopt},
                   {"0xg", 3, Outcome::Restored, "0", 1, std::nullopt},
                   {"+", 1, Outcome::Pending, "+", 1, std::nullopt}});
}

TEST(IntegerBoxEditing, ANumberBeyondTheIntegerRangeIsPutBack) {
    replay("2147483647", {{"21474836470", 11, Outcome::Restored, "2147483647", 0, std::nullopt}});
}

}  // namespace
}  // namespace korvix
