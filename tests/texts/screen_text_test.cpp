// Screen texts: values fill the placeholders of the words in the language they are shown in.
#include "texts/screen_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace korvix {
namespace {

// A language of two words, the rest left in the source words.
std::string pseudo(const ScreenText& text) {
    return text.in([](const char*, const char* source, const char* disambiguation) {
        static const std::map<std::string, std::string> words{
            {"Saved: %1", "Gespeichert: %1"},
            {"%2 before %1", "%1 nach %2"},
            {"LED %1", "Leuchte %1"},
        };
        const auto found = words.find(source);
        std::string shown = found == words.end() ? source : found->second;
        return disambiguation != nullptr ? shown + " [" + disambiguation + "]" : shown;
    });
}

TEST(ScreenText, FillsPlaceholdersOnceInTheShownLanguage) {
    const struct {
        const char* what;
        ScreenText text;
        std::string english;
        std::string shown;
    } cases[] = {
        {"a value", KORVIX_TR("T", "Saved: %1").arg("a.txt"), "Saved: a.txt", "Gespeichert: a.txt"},
        // A file name that holds a placeholder is shown as it stands.
        {"a value with %2", KORVIX_TR("T", "%2 before %1").arg("%2.hex").arg(7), "7 before %2.hex",
         "%2.hex nach 7"},
        {"words inside words", KORVIX_TR("T", "Saved: %1").arg(KORVIX_TR("T", "LED %1").arg(3)),
         "Saved: LED 3", "Gespeichert: Leuchte 3"},
        {"a placeholder without a value stays", KORVIX_TR("T", "LED %1"), "LED %1", "Leuchte %1"},
        {"lines, empty ones left out",
         ScreenText::joined({KORVIX_TR("T", "LED %1").arg(1), ScreenText(), ScreenText::value(""),
                             KORVIX_TR("T", "LED %1").arg(2)},
                            "\n"),
         "LED 1\nLED 2", "Leuchte 1\nLeuchte 2"},
        {"the disambiguation goes to the lookup", KORVIX_TR3("T", "it is a folder", "reading"),
         "it is a folder", "it is a folder [reading]"},
        {"a percent sign that is no placeholder", KORVIX_TR("T", "100% %a %1").arg(5), "100% %a 5",
         "100% %a 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.english(), c.english) << c.what;
        EXPECT_EQ(pseudo(c.text), c.shown) << c.what;
    }
    EXPECT_TRUE(ScreenText().empty());
    EXPECT_TRUE(ScreenText::joined({ScreenText()}, "\n").empty());
    EXPECT_FALSE(KORVIX_TR("T", "LED %1").empty());
}

}  // namespace
}  // namespace korvix
