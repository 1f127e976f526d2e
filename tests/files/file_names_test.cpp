// The names of files in messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/files.h"

namespace korvix {
namespace {

// A name with a line break or an escape sequence stays on its line in every
// message; a name from the command line is the file of those very bytes.
TEST(PrintableName, EscapesControlCharactersAndBrokenUtf8) {
    const struct {
        const char* name;
        const char* printed;
        bool utf8;
    } cases[] = {
        {"/tmp/Прошивка 1.hex", "/tmp/Прошивка 1.hex", true},
        {"a\nb\rc\td", "a\\nb\\rc\\td", true},
        {"\x1B[31mred", "\\x1B[31mred", true},
        {"del\x7F", "del\\x7F", true},
        {"c1\xC2\x9B", "c1\\u009B", true},
        {"latin\xE9.hex", "latin\\xE9.hex", false},
        {"cut\xD0", "cut\\xD0", false},
    };
    for (const auto& c : cases) {
#ifdef _WIN32
        // Windows names are UTF-16: none holds bytes that are no UTF-8.
        if (!c.utf8) {
            continue;
        }
        EXPECT_EQ(printableName(pathFromUtf8(c.name)), c.printed) << c.printed;
#else
        EXPECT_EQ(printableName(c.name), c.printed) << c.printed;
        EXPECT_EQ(pathFromUtf8(c.name), std::filesystem::path(c.name)) << c.printed;
#endif
    }
}

}  // namespace
}  // namespace korvix
