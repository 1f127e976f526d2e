#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text for the screen, built where the words are chosen and put into the
// user's language where it is shown. The words are marked for Qt's catalogues
// with KORVIX_TR (and KORVIX_TR3, whose third argument tells apart two uses of
// the same English words that another language words differently); lupdate
// takes them for QT_TRANSLATE_NOOP and QT_TRANSLATE_NOOP3. The source words
// are English: the command-line tool says them as they stand.
#define KORVIX_TR(context, source) ::korvix::ScreenText::words(context, source)
#define KORVIX_TR3(context, source, disambiguation) \
    ::korvix::ScreenText::words(context, source, disambiguation)
// Words whose form depends on a number, "%n" where the number stands:
// KORVIX_TRN("Messages", "%n LED(s) lit").count(leds). lupdate takes them for
// QT_TRANSLATE_N_NOOP: each catalogue holds the forms of its language, the
// English one too, since the source words are written for any number ("(s)").
#define KORVIX_TRN(context, source) ::korvix::CountedWords(context, source)
// Marks words kept in a table of MarkedWords (lupdate: QT_TRANSLATE_NOOP); the
// table holds the source and the place that shows them makes
// ScreenText::words(context, ...) with the same context.
#define KORVIX_TR_NOOP(context, source) source

namespace korvix {

// Words for the catalogues: a context, source words or a disambiguation. Only a
// string literal makes them, when the program is compiled (the constructor is
// consteval): a catalogue holds only the words lupdate found in the sources, so
// words made at run time could never be translated. What is shown as it stands
// is a ScreenText::value.
// (The words are kept as a pointer and a length, not as a base string_view:
// clang 14 crashes generating the code of such a consteval base.)
class MarkedWords {
public:
    template <std::size_t N>
    consteval MarkedWords(const char (&literal)[N])  // a literal converts
        : m_data(literal), m_size(N - 1) {}

    constexpr const char* data() const { return m_data; }
    constexpr std::size_t size() const { return m_size; }
    constexpr operator std::string_view() const { return {m_data, m_size}; }
    friend constexpr bool operator==(MarkedWords words, std::string_view other) {
        return std::string_view(words) == other;
    }

private:
    const char* m_data;
    std::size_t m_size;
};

class ScreenText;

// Words that are shown only with their number (KORVIX_TRN).
class CountedWords {
public:
    constexpr CountedWords(MarkedWords context, MarkedWords source)
        : m_context(context), m_source(source) {}

    // The words for this number, which also stands for "%n" (a number
    // outside 0 ... INT_MAX is taken as the nearest end).
    template <std::integral Number>
    ScreenText count(Number number) const;

private:
    ScreenText countedBy(int number) const;

    MarkedWords m_context;
    MarkedWords m_source;
};

class ScreenText {
public:
    // An empty text: no message.
    ScreenText() = default;

    // Words to translate, with placeholders %1 ... %9 for the values that
    // follow with arg(); marked with KORVIX_TR or KORVIX_TR3.
    static ScreenText words(MarkedWords context, MarkedWords source);
    static ScreenText words(MarkedWords context, MarkedWords source, MarkedWords disambiguation);
    // A value shown as it stands in every language: a number, a file name.
    static ScreenText value(std::string text);
    // Texts shown one after another with the separator between them (lines of
    // a message); empty ones are left out.
    static ScreenText joined(std::vector<ScreenText> parts, std::string separator);

    // The next placeholder's value.
    ScreenText arg(ScreenText text) const;
    ScreenText arg(std::string text) const;
    ScreenText arg(const char* text) const;
    template <std::integral Number>
    ScreenText arg(Number number) const {
        return arg(value(std::to_string(number)));
    }

    bool empty() const;

    // What the words are, for a translation's lookup.
    const char* context() const { return m_context; }
    const char* source() const { return m_source; }
    const char* disambiguation() const { return m_disambiguation; }

    // The number the words are counted with (KORVIX_TRN); -1 for words without one.
    int count() const { return m_count; }

    // Looks words up in the user's language; gets the context, the source,
    // the disambiguation (or null) and the number the words are counted with
    // (-1 for none, as Qt's translate() takes it), returns the words to show.
    using Translation = std::function<std::string(const char*, const char*, const char*, int)>;

    // The text in a language: each placeholder replaced once by its value in
    // the same language (a value that itself holds "%1" stays as it is), "%n"
    // by the number the words are counted with.
    std::string in(const Translation& translation) const;
    // The text in the source words, as the tool writes it (counted words as
    // their source gives them, "(s)" and all: only a catalogue has the forms).
    std::string english() const;

    friend bool operator==(const ScreenText&, const ScreenText&);

private:
    friend class CountedWords;
    enum class Kind : std::uint8_t { Empty, Words, Value, Joined };

    Kind m_kind = Kind::Empty;
    const char* m_context = nullptr;
    const char* m_source = nullptr;
    const char* m_disambiguation = nullptr;
    int m_count = -1;
    std::string m_value;  // the value, or the separator of joined parts
    std::vector<ScreenText> m_parts;
};

template <std::integral Number>
ScreenText CountedWords::count(Number number) const {
    constexpr int kLargest = std::numeric_limits<int>::max();
    return countedBy(std::cmp_less(number, 0)             ? 0
                     : std::cmp_greater(number, kLargest) ? kLargest
                                                          : static_cast<int>(number));
}

}  // namespace korvix
