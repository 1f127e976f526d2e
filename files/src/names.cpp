// The names of files: what a name alone tells, a name from the command line,
// and a name as messages show it.
#include <cstdio>

#include "files/files.h"
#include "files/utf8.h"
#include "platform.h"
#include "shared.h"

namespace korvix {
namespace {

// Appends a code point as the escape that names it.
void appendEscape(std::string& text, const char* format, unsigned value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    text += escape;
}

}  // namespace

FileError nameFault(const fs::path& name) {
    if (name.empty()) {
        return problem(FileProblem::EmptyName);
    }
    if (name != "-" && platform::endsWithSeparator(name)) {
        return problem(FileProblem::FolderName);
    }
    return {};
}

fs::path pathFromUtf8(std::string_view name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string printableName(const fs::path& name) {
    const std::u8string utf8 = name.u8string();
    const std::string_view text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    std::string printed;
    printed.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            printed += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            appendEscape(printed, "\\x%02X", byte);
            ++i;
        } else if (byte < 0x80) {
            printed += static_cast<char>(byte);
            ++i;
        } else {
            // One UTF-8 character: kept whole unless it is broken or a C1 control character.
            const std::optional<Utf8Character> character = firstUtf8Character(text.substr(i));
            if (!character) {
                appendEscape(printed, "\\x%02X", byte);
                ++i;
            } else if (character->codePoint < 0xA0) {
                appendEscape(printed, "\\u%04X", static_cast<unsigned>(character->codePoint));
                i += character->length;
            } else {
                printed.append(text.substr(i, character->length));
                i += character->length;
            }
        }
    }
    return printed;
}

}  // namespace korvix
