/*
 * Keeps the source text as one string and the HEX block as lines placed by index.
 */
#include "text_stores.h"

namespace korvix {

void SourceMemoText::add(const std::string& line) {
    // Adding "" after "a" leaves "a\r\n", whose empty last line the next call fills.
    const bool lastLineEmpty = m_text.empty() || m_text.ends_with('\n');
    if (!lastLineEmpty) {
        m_text += "\r\n";
    }
    m_text += line;
}

std::vector<std::string> SourceMemoText::lines() const {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = m_text.find("\r\n", start);
        // An empty rest still counts: "a\r\n" gives two lines.
        if (end == std::string::npos) {
            result.push_back(m_text.substr(start));
            break;
        }
        result.push_back(m_text.substr(start, end - start));
        start = end + 2;
    }
    return result;
}

void HexBlockList::insert(const Value& index, const std::string& line) {
    if (!index.isInteger() || index.toInteger() == -1) {
        m_lines.push_back(line);
        return;
    }
    const int32_t at = index.toInteger();
    // With three lines, index 3 appends; 4 or -2 drops the line.
    if (at < 0 || static_cast<std::size_t>(at) > m_lines.size()) {
        return;
    }
    m_lines.insert(m_lines.begin() + at, line);
}

}  // namespace korvix
