#include "app/start_output.h"

#include <QString>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvix {
namespace {

#ifdef _WIN32
// A stream the program was given: a file, a pipe or a console.
bool given(DWORD stream) {
    const HANDLE handle = ::GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console of the program that started this one (a command prompt), which
// Windows does not hand to a program with a window: the text goes there.
bool writtenToStartingConsole(const std::wstring& text) {
    if (::AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return false;
    }
    bool written = false;
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
        DWORD count = 0;
        written = ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &count,
                                  nullptr) != 0;
        ::CloseHandle(console);
    }
    ::FreeConsole();
    return written;
}
#endif

}  // namespace

void tellAtStart(const std::string& text, StartStream stream) {
#ifdef _WIN32
    if (!given(stream == StartStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE)) {
        const std::wstring words =
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdWString();
        if (!writtenToStartingConsole(words)) {
            std::wstring shown = words;
            while (!shown.empty() && shown.back() == L'\n') {
                shown.pop_back();
            }
            ::MessageBoxW(nullptr, shown.c_str(), L"Korvix Calc",
                          MB_OK | MB_SETFOREGROUND |
                              (stream == StartStream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
        }
        return;
    }
#endif
    std::FILE* file = stream == StartStream::Output ? stdout : stderr;
    std::fputs(text.c_str(), file);
    std::fflush(file);
}

}  // namespace korvix
