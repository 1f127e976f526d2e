// korvix-calc.exe started as Explorer or a shortcut starts it, with no console
// and no standard streams: the texts of its start (a refused argument, --help,
// --version) show in a message box, which the test reads and closes; started
// with a stream, it writes there and shows no box.
// Usage: korvix_start_message_test [PROGRAM.exe] (korvix-calc.exe of the build by default)
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <string>
#include <thread>

namespace {

std::wstring program;

struct Started {
    std::wstring boxText;  // the text of the message box, empty for none
    std::string stream;    // what was written to standard error or output
    DWORD status = 0;
};

// The static text of the first dialog box (class #32770) the process shows.
struct Search {
    DWORD process;
    HWND box;
};

BOOL CALLBACK findBox(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (owner == search->process && std::wstring(className) == L"#32770") {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring boxText(HWND box) {
    // The message of a message box is its static control 0xFFFF.
    wchar_t text[4096] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 4096);
    return text;
}

// Starts the program with the arguments; with `stream` its standard output
// and error are one pipe, else it has none and no console.
Started start(const std::wstring& arguments, bool stream) {
    Started started;
    // As Explorer starts it: with no platform of the tests' choosing (the
    // tests' offscreen one is not built into the program).
    ::SetEnvironmentVariableW(L"QT_QPA_PLATFORM", nullptr);
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (stream) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        EXPECT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inherit, 0));
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
    }
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, stream ? TRUE : FALSE,
                          DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "the program did not start: error " << ::GetLastError();
        return started;
    }
    if (stream) {
        ::CloseHandle(writeEnd);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        Search search{process.dwProcessId, nullptr};
        ::EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        if (search.box != nullptr) {
            // The text is set once the box shows it.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            started.boxText = boxText(search.box);
            ::PostMessageW(search.box, WM_COMMAND, IDOK, 0);
            break;
        }
        if (::WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
            break;
        }
    }
    if (::WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the program did not end";
        ::TerminateProcess(process.hProcess, 99);
    }
    ::GetExitCodeProcess(process.hProcess, &started.status);
    if (stream) {
        char buffer[4096];
        DWORD count = 0;
        while (::ReadFile(readEnd, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            for (DWORD i = 0; i < count; ++i) {
                // Written in text mode: each line ends with CR LF.
                if (buffer[i] != '\r') {
                    started.stream += buffer[i];
                }
            }
        }
        ::CloseHandle(readEnd);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return started;
}

TEST(StartMessages, ShownInABoxWithoutConsole) {
    const struct {
        const wchar_t* arguments;
        const wchar_t* text;  // the box's text starts with it
        DWORD status;
    } cases[] = {
        {L"--bogus", L"korvix-calc: unknown option --bogus; korvix-calc --help lists the forms", 2},
        {L"--language de",
         L"korvix-calc: the window does not speak the language \"de\"; it speaks en or ru", 2},
        {L"--help", L"Usage: korvix-calc [--language LANGUAGE] [FILE]", 0},
        {L"--version", L"korvix-calc ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arguments, c.arguments + std::wcslen(c.arguments)));
        const Started started = start(c.arguments, false);
        EXPECT_EQ(started.boxText.substr(0, std::wcslen(c.text)), c.text);
        EXPECT_EQ(started.status, c.status);
    }
}

TEST(StartMessages, WrittenToAStreamTheProgramWasGiven) {
    const Started started = start(L"--bogus", true);
    EXPECT_EQ(started.boxText, L"");
    EXPECT_EQ(started.stream,
              "korvix-calc: unknown option --bogus; korvix-calc --help lists the forms\n");
    EXPECT_EQ(started.status, 2u);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        int count = 0;
        wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
        program = arguments[count - 1];
        ::LocalFree(arguments);
    } else {
        // The program of the same build: app\korvix-calc.exe, from tests\window.
        wchar_t self[32768] = {};
        ::GetModuleFileNameW(nullptr, self, 32768);
        std::wstring folder(self);
        for (int up = 0; up < 3; ++up) {
            folder = folder.substr(0, folder.find_last_of(L"\\/"));
        }
        program = folder + L"\\app\\korvix-calc.exe";
    }
    return RUN_ALL_TESTS();
}
