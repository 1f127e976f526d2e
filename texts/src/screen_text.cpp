/*
 * Builds screen texts as small trees and turns them into strings on demand. Words keep only
 * pointers to their source literals and, as parts, the values for their placeholders; nothing is
 * looked up until in() walks the tree and passes the same translation down to each part. english()
 * is that same walk with a lookup that hands back the source words.
 */
#include "texts/screen_text.h"

#include <string_view>
#include <utility>

namespace korvix {

// A literal's words end in its terminating zero: data() is a C string, as
// the catalogues' lookup takes it.
ScreenText ScreenText::words(MarkedWords context, MarkedWords source) {
    ScreenText text;
    text.m_kind = Kind::Words;
    text.m_context = context.data();
    text.m_source = source.data();
    return text;
}

ScreenText ScreenText::words(MarkedWords context, MarkedWords source, MarkedWords disambiguation) {
    ScreenText text = words(context, source);
    text.m_disambiguation = disambiguation.data();
    return text;
}

// The number comes from count(), already clamped to 0 or more, so it can't be mistaken for the -1
// that marks uncounted words.
ScreenText CountedWords::countedBy(int number) const {
    ScreenText text = ScreenText::words(m_context, m_source);
    text.m_count = number;
    return text;
}

ScreenText ScreenText::value(std::string value) {
    ScreenText text;
    text.m_kind = Kind::Value;
    text.m_value = std::move(value);
    return text;
}

ScreenText ScreenText::joined(std::vector<ScreenText> parts, std::string separator) {
    ScreenText text;
    text.m_kind = Kind::Joined;
    text.m_value = std::move(separator);
    // Dropped here, an empty part leaves no doubled separator: "a", "" and "b" joined by "\n" give
    // "a\nb". With no part left, the result itself is empty().
    for (ScreenText& part : parts) {
        if (!part.empty()) {
            text.m_parts.push_back(std::move(part));
        }
    }
    return text;
}

// Works on a copy, so the text it is called on stays unchanged. The order of calls decides the
// placeholder: the first value is part 0 and fills %1.
ScreenText ScreenText::arg(ScreenText text) const {
    ScreenText result = *this;
    result.m_parts.push_back(std::move(text));
    return result;
}

ScreenText ScreenText::arg(std::string text) const {
    return arg(value(std::move(text)));
}

// The pointer must not be null, since a std::string is made from it.
ScreenText ScreenText::arg(const char* text) const {
    return arg(value(text));
}

bool ScreenText::empty() const {
    switch (m_kind) {
        case Kind::Empty:
            return true;
        case Kind::Value:
            return m_value.empty();
        case Kind::Joined:
            return m_parts.empty();
        // Words count as a text without asking a translation.
        case Kind::Words:
            break;
    }
    return false;
}

std::string ScreenText::in(const Translation& translation) const {
    switch (m_kind) {
        case Kind::Empty:
            return {};
        case Kind::Value:
            return m_value;
        case Kind::Joined: {
            std::string text;
            for (const ScreenText& part : m_parts) {
                text += (text.empty() ? "" : m_value) + part.in(translation);
            }
            return text;
        }
        case Kind::Words:
            break;
    }
    const std::string pattern = translation(m_context, m_source, m_disambiguation, m_count);
    // One pass over the pattern, so a value's own "%2" is never replaced.
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next == 'n' && m_count >= 0) {
            text += std::to_string(m_count);
            ++i;
            continue;
        }
        // With two values, "%2" takes part 1, while "%3" has none and is copied as it stands. Only
        // one digit is read: "%12" is the first value followed by "2".
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '1');
            if (index < m_parts.size()) {
                text += m_parts[index].in(translation);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::string ScreenText::english() const {
    return in(
        [](const char*, const char* source, const char*, int) { return std::string(source); });
}

bool operator==(const ScreenText& a, const ScreenText& b) {
    // Equal literals may lie at different addresses, so the characters decide; a null equals only
    // another null.
    const auto same = [](const char* x, const char* y) {
        return x == y || (x != nullptr && y != nullptr && std::string_view(x) == y);
    };
    return a.m_kind == b.m_kind && same(a.m_context, b.m_context) && same(a.m_source, b.m_source) &&
           same(a.m_disambiguation, b.m_disambiguation) && a.m_count == b.m_count &&
           a.m_value == b.m_value && a.m_parts == b.m_parts;
}

}  // namespace korvix
