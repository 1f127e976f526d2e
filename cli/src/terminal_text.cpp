/*
 * Writes text to a terminal in the encoding it shows, with one writer for Windows consoles and one
 * for other systems. The factory returns null for a stream that is no terminal; otherwise the
 * writer it makes keeps the stream without owning it. The Windows writer converts to UTF-16 and
 * goes past stdio straight to the console; the other converts through iconv and stays on the stdio
 * stream.
 */
#include "terminal_text.h"

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#endif

namespace korvix::cli {

#ifdef _WIN32

namespace {

// The console shows UTF-16 whatever its code page, Cyrillic names included.
class ConsoleText : public TerminalText {
public:
    ConsoleText(std::FILE* stream, HANDLE console) : m_stream(stream), m_console(console) {}

    bool write(std::string_view text, TextEncoding encoding) override {
        // MultiByteToWideChar takes a size of zero as an error, so empty text ends here.
        if (text.empty()) {
            return true;
        }
        const UINT codePage = encoding == TextEncoding::Utf8 ? CP_UTF8 : 1251;
        const int size = static_cast<int>(text.size());
        const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
        // What the C library holds goes first, so that the order stays.
        if (std::fflush(m_stream) != 0) {
            return false;
        }
        DWORD written = 0;
        // Advances by what the console took, which may be less than was offered; 20000 units taken
        // in full go as 8192, 8192 and 3616. A call that takes none counts as a failure, or the
        // loop would never end.
        for (std::size_t start = 0; start < wide.size(); start += written) {
            const DWORD count =
                static_cast<DWORD>(std::min<std::size_t>(wide.size() - start, 8192));
            if (!::WriteConsoleW(m_console, wide.data() + start, count, &written, nullptr) ||
                written == 0) {
                // WriteConsoleW reports through GetLastError, so errno is set here for the caller.
                errno = EIO;
                return false;
            }
        }
        return true;
    }

private:
    std::FILE* m_stream;
    HANDLE m_console;
};

}  // namespace

std::unique_ptr<TerminalText> TerminalText::of(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails for a handle that is no console, which tells files and pipes apart.
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        return nullptr;
    }
    return std::make_unique<ConsoleText>(stream, handle);
}

#else

namespace {

// The character set the user's locale gives the terminal. The C locale says
// nothing of it: UTF-8 then, as the tool's own texts are.
std::string terminalCharacterSet() {
    // The empty name takes the locale from the environment; the process's own locale stays as it
    // is.
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return "UTF-8";
    }
    // Copied before the locale is freed, as the returned pointer may belong to it.
    std::string set = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    return set.empty() || set == "ANSI_X3.4-1968" ? "UTF-8" : set;
}

class LocaleText : public TerminalText {
public:
    LocaleText(std::FILE* stream, std::string characterSet)
        : m_stream(stream), m_characterSet(std::move(characterSet)) {}

    bool write(std::string_view text, TextEncoding encoding) override {
        const char* from = encoding == TextEncoding::Utf8 ? "UTF-8" : "WINDOWS-1251";
        if (encoding == TextEncoding::Utf8 && m_characterSet == "UTF-8") {
            return put(text);
        }
        // A character the terminal's set lacks is written as near as it goes.
        const iconv_t converter = ::iconv_open((m_characterSet + "//TRANSLIT").c_str(), from);
        if (converter == reinterpret_cast<iconv_t>(-1)) {
            return put(text);
        }
        std::string input(text);
        char* in = input.data();
        std::size_t inLeft = input.size();
        bool written = true;
        // iconv moves both pointers and lowers both counts itself. E2BIG means the buffer is full:
        // its bytes are written, and the next pass goes on from there.
        while (inLeft > 0 && written) {
            char buffer[4096];
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
            // What was converted before a bad byte goes out first, so the question mark lands in
            // its place.
            written = put(std::string_view(buffer, sizeof buffer - outLeft));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // A byte that is no character of its set shows as "?".
                written = written && put("?");
                ++in;
                --inLeft;
            }
        }
        ::iconv_close(converter);
        return written;
    }

private:
    bool put(std::string_view bytes) {
        // The stream's error flag stays set until cleared, so an earlier failure fails this write
        // too.
        return std::fwrite(bytes.data(), 1, bytes.size(), m_stream) == bytes.size() &&
               std::ferror(m_stream) == 0;
    }

    std::FILE* m_stream;
    std::string m_characterSet;
};

}  // namespace

std::unique_ptr<TerminalText> TerminalText::of(std::FILE* stream) {
    if (::isatty(::fileno(stream)) == 0) {
        return nullptr;
    }
    return std::make_unique<LocaleText>(stream, terminalCharacterSet());
}

#endif

}  // namespace korvix::cli
