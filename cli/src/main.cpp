#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "cli/commands.h"
#include "files/files.h"

namespace {

// Opens /dev/null in place of a closed standard input, output or error, so
// that no file opened later takes their number and receives what was meant
// for them. It is opened the other way round (standard input for writing,
// output and error for reading), so that using them fails as a closed one
// does: "it is closed".
void keepStandardStreamsOpen() {
#ifndef _WIN32
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is this one, as the lower ones are open.
            ::open("/dev/null", descriptor == 0 ? O_WRONLY : O_RDONLY);
        }
    }
#endif
}

int run(const std::vector<std::string>& words) {
    keepStandardStreamsOpen();
    // A patch stopped in the middle leaves no copy beside the firmware, and a
    // file size limit is a failed write with its message.
    korvix::removeCopiesWhenInterrupted();
    korvix::failWritesAtFileSizeLimit();
    korvix::cli::StandardOutput standardOutput;
    std::ostream out(&standardOutput);
    // Messages name files in UTF-8: a terminal shows them in its own encoding.
    korvix::cli::StandardOutput standardError(stderr);
    std::ostream err(&standardError);
    err.setf(std::ios::unitbuf);
    return korvix::cli::runTool(words, out, err);
}

}  // namespace

#ifdef _WIN32

namespace {

std::string utf8(const wchar_t* word) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, word, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, word, -1, text.data(), length, nullptr, nullptr);
    text.pop_back();
    return text;
}

// A console shows the messages' UTF-8 as UTF-8 while the tool runs, and gets
// its own code page back afterwards.
class ConsoleInUtf8 {
public:
    ConsoleInUtf8() : m_before(::GetConsoleOutputCP()) {
        if (m_before != 0) {
            ::SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~ConsoleInUtf8() {
        if (m_before != 0) {
            ::SetConsoleOutputCP(m_before);
        }
    }
    ConsoleInUtf8(const ConsoleInUtf8&) = delete;
    ConsoleInUtf8& operator=(const ConsoleInUtf8&) = delete;

private:
    UINT m_before;
};

}  // namespace

// The words as Windows holds them, in UTF-16 (the narrow ones would have gone
// through the ANSI code page, which has no place for most file names), and
// passed on in UTF-8 as on every other system.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        words.push_back(utf8(argv[i]));
    }
    const ConsoleInUtf8 console;
    return run(words);
}

#else

int main(int argc, char** argv) {
    // A reader that went away is a failed write with its message, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    return run(std::vector<std::string>(argv + 1, argv + argc));
}

#endif
