// What the Windows file tests need from Windows itself, under wine:
//   file_helper link EXISTING NEW          another name for the same file
//   file_helper attributes FILE            prints "hidden" and "read-only" as they apply
//   file_helper hold FILE MS [read]        holds the file open for MS milliseconds,
//                                          letting no other program write it (nor
//                                          read it, without "read"); prints "held"
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"link" && argc == 4) {
        return ::CreateHardLinkW(argv[3], argv[2], nullptr) != 0 ? 0 : 1;
    }
    if (command == L"attributes" && argc == 3) {
        const DWORD attributes = ::GetFileAttributesW(argv[2]);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return 1;
        }
        std::printf("%s%s\n", (attributes & FILE_ATTRIBUTE_HIDDEN) != 0 ? "hidden " : "",
                    (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? "read-only" : "");
        return 0;
    }
    if (command == L"hold" && (argc == 4 || argc == 5)) {
        const DWORD sharing = argc == 5 && std::wstring(argv[4]) == L"read" ? FILE_SHARE_READ : 0;
        const HANDLE file = ::CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return 1;
        }
        std::printf("held\n");
        std::fflush(stdout);
        ::Sleep(static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)));
        ::CloseHandle(file);
        return 0;
    }
    std::fprintf(stderr, "usage: file_helper link|attributes|hold ...\n");
    return 2;
}
