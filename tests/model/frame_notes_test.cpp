#include <gtest/gtest.h>

#include <string>

#include "model/frame_notes.h"

namespace korvix {
namespace {

struct WrapCase {
    const char* name;
    std::string note;
    std::size_t lineCharacters;
    std::string wrapped;
};

class WrappedNoteTest : public testing::TestWithParam<WrapCase> {};

// Lines are counted in characters, not bytes: a Cyrillic letter is one.
TEST_P(WrappedNoteTest, BreaksAtSpacesWithinTheLineLength) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(wrappedNote(c.note, c.lineCharacters), c.wrapped) << c.note;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, WrappedNoteTest,
    testing::Values(WrapCase{"empty", "", 10, ""},
                    WrapCase{"short", "Светодиод 8", 11, "Светодиод 8"},
                    WrapCase{"cyrillic_counted_by_letters", "Светодиод 8, код $0F", 12,
                             "Светодиод 8,\nкод $0F"},
                    WrapCase{"long_word_stays_whole", "a 0123456789abc b", 5,
                             "a\n0123456789abc\nb"},
                    WrapCase{"exactly_full", "abc def", 7, "abc def"}),
    [](const testing::TestParamInfo<WrapCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace korvix
