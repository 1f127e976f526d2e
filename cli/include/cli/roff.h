#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvix::cli {

// A text from the tables as roff prints it: a backslash and a minus sign
// escaped, and a line that would start with a control character protected.
std::string roffText(std::string_view text);

// An indented list of tagged paragraphs, one per entry: the index in bold, then its text.
template <typename Entries, typename TextOf>
std::string roffList(const Entries& entries, TextOf textOf) {
    std::string list = ".RS\n.PD 0\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        list += ".TP 4\n.B " + std::to_string(i) + "\n" + roffText(textOf(i)) + "\n";
    }
    return list + ".PD\n.RE";
}

// The date on a manual page's title line, "December 2026", from the release
// date "2026-12-16"; the text as it is when it is no such date.
std::string manualPageDate(std::string_view isoDate);

// The page with every character beyond ASCII (the window's Russian texts)
// written as the roff escape \[uXXXX], so that groff and man read the page
// alike whatever input encoding they assume.
std::string withUnicodeEscapes(std::string_view utf8Page);

}  // namespace korvix::cli
