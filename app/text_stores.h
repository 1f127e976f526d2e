#pragma once

#include <string>
#include <vector>

#include "calc/value.h"

namespace korvix {

// The text of the source memo: add puts a line after the existing ones, with a
// CR LF in front of it unless the memo is empty or its last line is.
class SourceMemoText {
public:
    explicit SourceMemoText(std::string text = {}) : m_text(std::move(text)) {}

    void clear() { m_text.clear(); }
    void add(const std::string& line);

    const std::string& text() const { return m_text; }
    // The text split at its line breaks, as it is saved.
    std::vector<std::string> lines() const;

private:
    std::string m_text;
};

// The list that collects the HEX block: a line goes in at the index it carries;
// index -1 or a value that is not a number appends, an index past the end inserts nothing.
class HexBlockList {
public:
    void clear() { m_lines.clear(); }
    void insert(const Value& index, const std::string& line);

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

}  // namespace korvix
