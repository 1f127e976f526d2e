// The bytes of a saved file.
#include "firmware/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "default_results.h"

namespace korvix {
namespace {

// The line end follows each line, the last and the empty ones included, so it is not a mere
// separator; no lines at all give an empty file.
TEST(TextFileBytes, EveryLineInWindows1251FollowedByCrLf) {
    EXPECT_EQ(textFileBytes({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(textFileBytes({}), "");
    // Only the header line changes in the conversion: each Cyrillic letter takes two bytes in
    // UTF-8 and one in the file. The records are plain ASCII and keep their bytes.
    EXPECT_EQ(textFileBytes(test::kDefaultHexBlock),
              "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE"
              "\xEA\xE8 \xE2 \xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2"
              "\xEA\xE8 Korvix\r\n"
              ":10420000EA0075004E003B002F00270021001D0032\r\n"
              ":104210001A001700150014000000000000000100"
              "43\r\n"
              ":104220002A00FF00FF00FF00FF00FF00FF00FF006B\r\n"
              ":00000001FF\r\n");
}

// Ё and ё need their own cases because they lie at A8 and B8, outside the unbroken run from А at
// C0 to я at FF. Input that is not valid UTF-8 does not make the conversion fail: a stray byte or
// a sequence cut short becomes one question mark.
TEST(TextFileBytes, CyrillicLettersAndTheSignsOfTheCodePage) {
    const struct {
        const char* utf8;
        const char* windows1251;
    } cases[] = {
        {"Замените Korvix", "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 Korvix"},
        {"ЁёАяЯ", "\xA8\xB8\xC0\xFF\xDF"},
        {"«№»", "\xAB\xB9\xBB"},
        {"€", "?"},     // not in the code page
        {"\xFF", "?"},  // not UTF-8
        {"\xD0", "?"},  // a sequence cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toWindows1251(c.utf8), c.windows1251) << c.utf8;
    }
}

}  // namespace
}  // namespace korvix
