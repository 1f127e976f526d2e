// Screen texts: values fill the placeholders of the words in the language they are shown in.
#include "texts/screen_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

namespace korvix {
namespace {

// A language of a few words, the rest left in the source words; counted
// words get the form of their number, as a catalogue gives it.
std::string pseudo(const ScreenText& text) {
    return text.in([](const char*, const char* source, const char* disambiguation, int count) {
        static const std::map<std::string, std::string> words{
            {"Saved: %1", "Gespeichert: %1"},
            {"%2 before %1", "%1 nach %2"},
            {"LED %1", "Leuchte %1"},
        };
        if (std::string_view(source) == "%n LED(s) of %1") {
            return std::string(count == 1 ? "%n Leuchte von %1" : "%n Leuchten von %1");
        }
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
        // The number chooses the form and stands for %n; a value's own %n stays.
        {"counted words, one", KORVIX_TRN("T", "%n LED(s) of %1").count(1).arg("%n.hex"),
         "1 LED(s) of %n.hex", "1 Leuchte von %n.hex"},
        {"counted words, many", KORVIX_TRN("T", "%n LED(s) of %1").count(std::size_t{12}).arg(12),
         "12 LED(s) of 12", "12 Leuchten von 12"},
        {"words without a number keep %n", KORVIX_TR("T", "100%n %1").arg(5), "100%n 5", "100%n 5"},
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
