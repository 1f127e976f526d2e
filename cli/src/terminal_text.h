#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

namespace korvix::cli {

// The encodings of what the tool writes: its own texts (messages, names) in
// UTF-8, the texts of saved files in windows-1251.
enum class TextEncoding { Utf8, Windows1251 };

// A terminal on standard output or standard error, which shows text in its
// own encoding: on Windows the console's wide characters, elsewhere the
// character set of the locale (UTF-8 where the locale names none). A file or a
// pipe gets no terminal text: there the bytes stay as they are.
class TerminalText {
public:
    virtual ~TerminalText() = default;
    // The terminal the stream writes to; none for a file, a pipe or a device.
    static std::unique_ptr<TerminalText> of(std::FILE* stream);
    // Writes the text in the terminal's encoding; false with errno on failure.
    virtual bool write(std::string_view text, TextEncoding encoding) = 0;
};

}  // namespace korvix::cli
