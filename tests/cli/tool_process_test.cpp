// korvix-config run as the program it is: standard streams that fail or are
// "-", endless and oversized input, limits, signals in the middle of a patch,
// and an ordinary user's permissions.
#include <gtest/gtest.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "firmware/text_file.h"
#include "firmware/texts.h"

#include "device_nodes.h"
#include "firmware/intel_hex.h"
#include "hex_test_files.h"
#include "processes.h"
#include "tool_run.h"

namespace korvix::test {
namespace {

namespace fs = std::filesystem;

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A firmware-shaped HEX text of about 20 MB: 16-byte records over many 64 KiB
// banks, large enough that writing and flushing it takes a while.
std::string largeHexText() {
    std::mt19937 random(9);
    std::string text;
    std::vector<uint8_t> data(16);
    for (uint16_t bank = 0; text.size() < 20'000'000; ++bank) {
        const uint8_t base[] = {static_cast<uint8_t>(bank >> 8u), static_cast<uint8_t>(bank)};
        text += hexRecord(HexRecordType::ExtendedLinearAddress, 0, base) + "\r\n";
        for (uint32_t address = 0; address < 0x10000; address += 16) {
            std::generate(data.begin(), data.end(), [&] { return static_cast<uint8_t>(random()); });
            text += hexRecord(HexRecordType::Data, static_cast<uint16_t>(address), data) + "\r\n";
        }
    }
    return text + ":00000001FF\r\n";
}

const std::string& largeHex() {
    static const std::string text = largeHexText();
    return text;
}

// Every command whose output is lost says so: one line, exit status 1 (2 for
// diff, whose 1 means "different").
TEST(StandardOutput, AFullOrClosedOutputIsAFailureWithOneLine) {
    const std::string firmware = fixturePath("firmware_16_lf.hex").string();
    const std::string other = fixturePath("firmware_other_lf.hex").string();
    const struct {
        std::vector<std::string> words;
        int status;
    } calls[] = {
        {{"codes"}, 1},
        {{"line"}, 1},
        {{"source"}, 1},
        {{"hex"}, 1},
        {{"check", firmware}, 1},
        {{"read", firmware}, 1},
        {{"patch", firmware}, 1},
        {{"--help"}, 1},
        {{"patch", firmware, "--output", "-"}, 1},
        {{"diff", firmware, other}, 2},
    };
    const DeviceNodes devices;
    for (const auto& [words, status] : calls) {
        SCOPED_TRACE(callText(words));
        const ProgramRun full = runProgram(words, outputTo(devices.full()));
        EXPECT_EQ(full.status, status);
        EXPECT_EQ(full.err,
                  "korvix-config: cannot write standard output: No space left on device\n");
        const ProgramRun closed = runProgram(words, outputClosed());
        EXPECT_EQ(closed.status, status);
        EXPECT_EQ(closed.err, "korvix-config: cannot write standard output: it is closed\n");
    }
    // A result written to a file needs no standard output.
    TemporaryFolder folder;
    const ProgramRun toFile =
        runProgram({"patch", firmware, "--output", (folder / "out.hex").string()}, outputClosed());
    EXPECT_EQ(toFile.status, 0) << toFile.err;
}

TEST(StandardStreams, DashReadsStandardInputAndWritesStandardOutput) {
    const fs::path firmware = fixturePath("firmware_16_crlf.hex");
    const ProgramRun check = runProgram({"check", "-"}, inputFrom(firmware));
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_TRUE(check.out.starts_with("standard input: a valid Intel HEX file, CR LF line endings"))
        << check.out;

    const std::vector<std::string> options = {
        "--thresholds", "10,20,30,40,50,60,70,80,90,100,110,120",
        "--mode",       "6",
        "--filter",     "3",
        "--peak",       "804"};
    const ProgramRun patch =
        runProgram(withOptions({"patch", "-", "--output", "-"}, options), inputFrom(firmware));
    EXPECT_EQ(patch.status, 0) << patch.err;
    EXPECT_EQ(patch.out, fixture("firmware_other_crlf.hex"));

    // diff reads standard input once, for either file or both.
    const std::string other = fixturePath("firmware_other_lf.hex").string();
    const ProgramRun first = runProgram({"diff", "-", other}, inputFrom(firmware));
    EXPECT_EQ(first.status, 1) << first.err;
    EXPECT_TRUE(first.out.starts_with("LED 1: code EA (501 rpm) -> C3 (601 rpm)\n")) << first.out;
    const ProgramRun second = runProgram({"diff", other, "-"}, inputFrom(firmware));
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_TRUE(second.out.starts_with("LED 1: code C3 (601 rpm) -> EA (501 rpm)\n")) << second.out;
    const ProgramRun both = runProgram({"diff", "-", "-"}, inputFrom(firmware));
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(both.out, "");
}

// -b takes VERSION_CONTROL and SIMPLE_BACKUP_SUFFIX from the program's environment.
TEST(PatchBackup, TakesTheControlAndSuffixFromTheEnvironment) {
    const struct {
        std::vector<std::pair<std::string, std::string>> environment;
        std::vector<std::string> names;
    } cases[] = {
        {{{"VERSION_CONTROL", ""}, {"SIMPLE_BACKUP_SUFFIX", ""}}, {"fw.hex", "fw.hex~"}},
        {{{"VERSION_CONTROL", "numbered"}}, {"fw.hex", "fw.hex.~1~"}},
        {{{"VERSION_CONTROL", "simple"}, {"SIMPLE_BACKUP_SUFFIX", ".bak"}},
         {"fw.hex", "fw.hex.bak"}},
        {{{"VERSION_CONTROL", "none"}, {"SIMPLE_BACKUP_SUFFIX", ".bak"}}, {"fw.hex"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.back());
        TemporaryFolder folder;
        const fs::path firmware = folder / "fw.hex";
        writeBytes(firmware, fixture("firmware_16_lf.hex"));
        ProgramStart start;
        start.environment = c.environment;
        const ProgramRun run = runProgram(
            {"patch", firmware.string(), "-o", firmware.string(), "-b", "--peak", "0"}, start);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(entriesOf(folder.path()), c.names);
        if (c.names.size() == 2) {
            EXPECT_EQ(fileContents(folder / c.names[1]), fixture("firmware_16_lf.hex"));
        }
    }
}

// A terminal's locale: its name, the folder it was made in (empty for the
// system's own) and the character set it shows.
struct TerminalLocale {
    std::string name;
    std::string folder;
    std::string characterSet;
};

// What a terminal shows of a run: standard output and error on one
// pseudo-terminal (raw, so that its bytes arrive as written), under a locale.
ProgramRun runOnTerminal(const std::vector<std::string>& words, const TerminalLocale& locale) {
    int terminal = -1;
    int program = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&terminal, &program, nullptr, &raw, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {};
    }
    ProgramStart start;
    start.terminal = program;
    start.environment = {{"LC_ALL", locale.name}};
    if (!locale.folder.empty()) {
        // glibc's newlocale keeps the few bytes of a LOCPATH it has read: no
        // leak of the tool's, and the other runs still look for leaks.
        const char* options = std::getenv("ASAN_OPTIONS");
        start.environment.emplace_back("LOCPATH", locale.folder);
        start.environment.emplace_back(
            "ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":detect_leaks=0");
    }
    RunningProgram running(words, start);
    ::close(program);
    std::string shown;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(terminal);
    ProgramRun run = running.wait();
    run.out = shown;
    return run;
}

struct TerminalCase {
    const char* name;
    std::vector<std::string> words;
    int status;
    std::string shows;  // UTF-8
};

void PrintTo(const TerminalCase& terminal, std::ostream* out) {
    *out << terminal.name;
}

class TerminalText : public testing::TestWithParam<TerminalCase> {};

// A UTF-8 text in another character set.
std::string inCharacterSet(const std::string& utf8, const std::string& characterSet) {
    const iconv_t converter = ::iconv_open(characterSet.c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return utf8;
    }
    std::string input = utf8;
    std::string output(4 * input.size() + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    ::iconv(converter, &in, &inLeft, &out, &outLeft);
    ::iconv_close(converter);
    output.resize(output.size() - outLeft);
    return output;
}

// To a terminal the HEX block's windows-1251 header and the messages' names
// read as text in the terminal's encoding: UTF-8 (also under the C locale,
// which names none) and KOI8-R, a Cyrillic set of its own; to a file the
// block keeps the saved bytes.
TEST_P(TerminalText, ShowsTextInTheTerminalsEncoding) {
    const TerminalCase& c = GetParam();
    const TemporaryFolder folder;
    std::vector<TerminalLocale> locales = {{"C.UTF-8", "", "UTF-8"}, {"C", "", "UTF-8"}};
    // Made in the test's folder, so that the system's locales stay as they are.
    const std::string koi8 = (folder.path() / "ru_RU.KOI8-R").string();
    if (std::system(("localedef -i ru_RU -f KOI8-R '" + koi8 + "' >/dev/null 2>&1").c_str()) == 0) {
        locales.push_back({"ru_RU.KOI8-R", folder.path().string(), "KOI8-R"});
    } else {
        std::cout << "no KOI8-R locale could be made: UTF-8 terminals only\n";
    }
    for (const TerminalLocale& locale : locales) {
        const ProgramRun run = runOnTerminal(c.words, locale);
        const std::string shown = inCharacterSet(c.shows, locale.characterSet);
        EXPECT_EQ(run.status, c.status) << locale.name;
        EXPECT_NE(run.out.find(shown), std::string::npos) << locale.name << ": " << run.out;
        EXPECT_EQ(run.out.find(toWindows1251(c.shows)), std::string::npos) << locale.name;
    }
    if (c.status == 0) {
        const ProgramRun piped = runProgram(c.words);
        EXPECT_NE(piped.out.find(toWindows1251(c.shows)), std::string::npos) << piped.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TerminalText,
    testing::Values(TerminalCase{"hex_block", {"hex"}, 0, std::string(kHexBlockHeader) + "\r\n"},
                    TerminalCase{"cyrillic_name_in_a_message",
                                 {"read", "/nonexistent/прошивка.hex"},
                                 2,
                                 "прошивка.hex"}),
    [](const testing::TestParamInfo<TerminalCase>& c) { return std::string(c.param.name); });

// Endless input ends at the limit, a device is never read, and an oversized
// file is refused by its size: all at once, with exit status 2.
TEST(LargeInput, IsRefusedBeforeItIsReadWhole) {
    TemporaryFolder folder;
    const DeviceNodes devices;
    const fs::path sparse = folder / "large.hex";
    std::ofstream(sparse, std::ios::binary);
    fs::resize_file(sparse, 200u << 20u);
    const struct {
        std::vector<std::string> words;
        fs::path input;
        std::string message;
    } cases[] = {
        {{"check", "-"},
         devices.zero(),
         "korvix-config: standard input: not a firmware file: more than 64 MiB"},
        {{"check", devices.zero().string()},
         {},
         "korvix-config: cannot read " + devices.zero().string() + ": it is a device"},
        {{"patch", sparse.string(), "--output", sparse.string()},
         {},
         "korvix-config: " + sparse.string() + ": not a firmware file: 200 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(callText(c.words));
        const ProgramRun run = runProgram(c.words, inputFrom(c.input));
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_EQ(lineCount(run.err), 1u) << run.err;
    }
    EXPECT_EQ(fs::file_size(sparse), 200u << 20u);
}

// Without memory for the input (16 MiB), or for its records (30 MiB), one line
// and exit status 2, not a crash.
TEST(LargeInput, NoMemoryIsOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    TemporaryFolder folder;
    writeBytes(folder / "large.hex", largeHex());
    for (const rlim_t limit : {rlim_t{16} << 20u, rlim_t{30} << 20u}) {
        SCOPED_TRACE(limit);
        const ProgramRun run =
            runProgram({"check", (folder / "large.hex").string()}, limitedTo(RLIMIT_AS, limit));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("not enough memory"), std::string::npos) << run.err;
        EXPECT_EQ(lineCount(run.err), 1u) << run.err;
    }
}

// A patch that cannot write its whole copy (a file size limit here, as a full
// disk would) leaves the firmware as it was and no copy beside it.
TEST(InterruptedPatch, AWriteThatFailsPartWayKeepsTheFirmware) {
    TemporaryFolder folder;
    const fs::path firmware = folder / "korvix.hex";
    writeBytes(firmware, fixture("firmware_16_lf.hex"));
    const ProgramRun run =
        runProgram({"patch", firmware.string(), "--output", firmware.string(), "--filter", "3"},
                   limitedTo(RLIMIT_FSIZE, 1024));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvix-config: cannot write " + firmware.string() + ": File too large\n");
    EXPECT_EQ(fileContents(firmware), fixture("firmware_16_lf.hex"));
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
}

// Stops the patch the moment its copy appears beside the firmware; the name of the copy.
std::string stopWhenTheCopyAppears(const fs::path& folder, RunningProgram& program) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, folder.c_str(), IN_CREATE);
    std::string name;
    pollfd entry{watch, POLLIN, 0};
    alignas(inotify_event) char buffer[4096];
    while (name.empty() && ::poll(&entry, 1, 60000) > 0) {
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->len > 0 && std::string_view(event->name).starts_with(".korvix-")) {
                ::kill(program.pid(), SIGSTOP);
                name = event->name;
            }
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return name;
}

// Interrupted while it writes its copy, a patch removes the copy and leaves the
// firmware whole; killed outright, it still leaves the firmware whole.
TEST(InterruptedPatch, LeavesTheFirmwareWholeAndNoCopy) {
    TemporaryFolder folder;
    const fs::path firmware = folder / "korvix.hex";
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signalNumber));
        writeBytes(firmware, largeHex());
        ::chmod(firmware.c_str(), 0644);
        RunningProgram program({"patch", firmware.string(), "--output", firmware.string()}, {});
        const std::string copy = stopWhenTheCopyAppears(folder.path(), program);
        ASSERT_FALSE(copy.empty()) << "the patch made no copy beside the firmware";
        // Caught in the middle: the copy is there, readable by its owner alone.
        struct stat status {};
        ASSERT_EQ(::stat((folder / copy).c_str(), &status), 0) << "the patch ended too soon";
        EXPECT_EQ(status.st_mode & 077, 0u);

        ::kill(program.pid(), signalNumber);
        ::kill(program.pid(), SIGCONT);
        const ProgramRun run = program.wait();
        EXPECT_EQ(run.signal, signalNumber);
        EXPECT_TRUE(fileContents(firmware) == largeHex()) << "the firmware changed";
        if (signalNumber == SIGKILL) {
            // Nothing runs after SIGKILL: the cut copy stays, under its hidden name.
            fs::remove(folder / copy);
        }
        EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
    }
}

// Waits for the patch's copy beside the firmware to be given the firmware's
// mode: from then on only the last look at the firmware stands between it
// and its replacement. The copy's name, empty when none came.
std::string waitForTheFinishedCopy(const fs::path& folder, mode_t mode) {
    for (int look = 0; look < 3000; ++look) {
        for (const std::string& entry : entriesOf(folder)) {
            struct stat status {};
            if (entry.starts_with(".korvix-") && ::stat((folder / entry).c_str(), &status) == 0 &&
                (status.st_mode & 07777) == mode) {
                return entry;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// strace is a program on the PATH (looked for, not run).
bool straceInstalled() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        std::error_code ignored;
        const fs::path program = fs::path(folders.substr(0, end)) / "strace";
        if (::access(program.c_str(), X_OK) == 0 && !fs::is_directory(program, ignored)) {
            return true;
        }
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return false;
}

// The words of a patch that writes the firmware it reads.
std::vector<std::string> patchInPlace(const fs::path& firmware) {
    return {"patch", firmware.string(), "--filter", "3", "--output", firmware.string()};
}

// korvix-config run under strace with its options, its trace in the log.
ProgramStart underStrace(const fs::path& log, std::vector<std::string> options) {
    ProgramStart start;
    // The leak check of a sanitized build cannot run under strace.
    start.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    start.runner = {"strace", "-f", "-qq", "-y", "-o", log.string()};
    start.runner.insert(start.runner.end(), options.begin(), options.end());
    return start;
}

// Another program that puts its own file in place of the firmware after the
// patch's last look at it, in the instant before the copy takes the name,
// keeps its file: the patch says that the file changed, and leaves nothing.
// The instant is made three seconds long by holding the patch's renames back.
TEST(ConcurrentPatch, AFileReplacedInTheLastInstantStays) {
    if (!straceInstalled()) {
        GTEST_SKIP() << "strace, which holds the patch back before its rename, is not installed";
    }
    TemporaryFolder folder;
    const TemporaryFolder trace;
    const fs::path firmware = folder / "korvix.hex";
    const fs::path other = folder / "other.hex";
    writeBytes(firmware, fixture("firmware_16_lf.hex"));
    ::chmod(firmware.c_str(), 0644);
    RunningProgram patch(patchInPlace(firmware),
                         underStrace(trace / "strace.log",
                                     {"-e", "trace=rename,renameat,renameat2", "-e",
                                      "inject=rename,renameat,renameat2:delay_enter=3000000"}));
    const std::string copy = waitForTheFinishedCopy(folder.path(), 0644);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    writeBytes(other, fixture("firmware_other_crlf.hex"));
    ASSERT_EQ(::rename(other.c_str(), firmware.c_str()), 0);
    const ProgramRun run = patch.wait();
    ASSERT_FALSE(copy.empty()) << "the patch made no copy beside the firmware";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "korvix-config: cannot write " + firmware.string() +
                  ": another program changed or made the file since it was read; nothing was "
                  "written\n");
    EXPECT_TRUE(fileContents(firmware) == fixture("firmware_other_crlf.hex"))
        << "the other program's file was overwritten";
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
}

// A patch that writes into a hard-linked firmware rewrites it in place after
// its copy is flushed; another program that changes the firmware meanwhile
// (here while the copy's flush is held back two seconds) keeps its change.
TEST(ConcurrentPatch, AHardLinkedFirmwareChangedWhileWrittenStays) {
    if (!straceInstalled()) {
        GTEST_SKIP() << "strace, which holds the patch back at its flush, is not installed";
    }
    TemporaryFolder folder;
    // The trace goes to a folder of its own, apart from the firmware's.
    const TemporaryFolder trace;
    const fs::path firmware = folder / "korvix.hex";
    writeBytes(firmware, fixture("firmware_16_lf.hex"));
    fs::create_hard_link(firmware, folder / "other-name.hex");
    RunningProgram patch(patchInPlace(firmware),
                         underStrace(trace / "strace.log", {"-e", "trace=fsync", "-e",
                                                            "inject=fsync:delay_enter=2000000"}));
    const std::string copy = waitForTheFinishedCopy(folder.path(), 0600);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::ofstream(folder / "other-name.hex", std::ios::binary | std::ios::app) << ":00000001FF\n";
    const std::string changed = fileContents(firmware);
    const ProgramRun run = patch.wait();
    ASSERT_FALSE(copy.empty()) << "the patch made no copy beside the firmware";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "korvix-config: cannot write " + firmware.string() +
                  ": another program changed or made the file since it was read; nothing was "
                  "written\n");
    EXPECT_TRUE(fileContents(firmware) == changed) << "the other program's change was overwritten";
    EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{"korvix.hex", "other-name.hex"}));
}

// A name that leads to another file at each look (another program puts a new
// file there again and again, faster than the lock is taken) is given up with
// that reason, not as a writer that kept the file.
TEST(ConcurrentPatch, ANameThatKeepsLeadingToAnotherFileIsGivenUp) {
    if (!straceInstalled()) {
        GTEST_SKIP() << "strace, which holds the patch back at its lock, is not installed";
    }
    TemporaryFolder folder;
    const TemporaryFolder trace;
    const fs::path firmware = folder / "korvix.hex";
    const std::string original = fixture("firmware_16_lf.hex");
    writeBytes(firmware, original);
    std::atomic<bool> done = false;
    std::thread replacer([&] {
        for (int round = 0; !done; ++round) {
            const fs::path next = folder / ("build-" + std::to_string(round));
            writeBytes(next, original);
            fs::rename(next, firmware);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const ProgramRun run =
        runProgram(patchInPlace(firmware),
                   underStrace(trace / "strace.log",
                               {"-e", "trace=flock", "-e", "inject=flock:delay_exit=200000"}));
    done = true;
    replacer.join();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvix-config: cannot write " + firmware.string() +
                           ": another program kept putting other files under its name; nothing "
                           "was written\n");
    EXPECT_EQ(fileContents(firmware), original);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"korvix.hex"});
}

// A lock that fails for another reason than another writer (here one the
// system has no room for) is a failure, not a lock.
TEST(ConcurrentPatch, ALockThatFailsIsAFailure) {
    if (!straceInstalled()) {
        GTEST_SKIP() << "strace, which makes the lock fail, is not installed";
    }
    TemporaryFolder folder;
    // The trace goes to a folder of its own, apart from the firmware's.
    const TemporaryFolder trace;
    const fs::path firmware = folder / "korvix.hex";
    writeBytes(firmware, fixture("firmware_16_lf.hex"));
    const ProgramRun run = runProgram(
        patchInPlace(firmware), underStrace(trace / "strace.log", {"-e", "trace=flock", "-e",
                                                                   "inject=flock:error=ENOLCK"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "korvix-config: cannot write " + firmware.string() + ": No locks available\n");
    EXPECT_EQ(fileContents(firmware), fixture("firmware_16_lf.hex"));
}

// The order of the durability calls, which no test of the bytes sees (the
// page cache holds them either way): the complete copy is flushed before it
// takes the name, and the folder after that, so that a crash leaves the old
// file or the new one; for a firmware replaced and for a new name alike.
TEST(Durability, TheCopyIsFlushedBeforeItTakesTheNameAndTheFolderAfter) {
    if (!straceInstalled()) {
        GTEST_SKIP() << "strace, which shows the order of the flushes, is not installed";
    }
    for (const char* output : {"korvix.hex", "new.hex"}) {
        SCOPED_TRACE(output);
        TemporaryFolder folder;
        const fs::path firmware = folder / "korvix.hex";
        writeBytes(firmware, fixture("firmware_16_lf.hex"));
        const fs::path log =
            folder.path().parent_path() / (folder.path().filename().string() + ".strace");
        const ProgramRun run = runProgram(
            {"patch", firmware.string(), "--filter", "3", "--output", (folder / output).string()},
            underStrace(log,
                        {"-e", "trace=fsync,fdatasync,rename,renameat,renameat2,link,linkat"}));
        const std::string trace = fileContents(log);
        fs::remove(log);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string realFolder = fs::canonical(folder.path()).string();
        std::vector<std::string> calls;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            calls.push_back(line);
        }
        const auto rename = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find("rename") != std::string::npos &&
                   call.find(".korvix-") != std::string::npos;
        });
        ASSERT_NE(rename, calls.end()) << trace;
        const bool copyFlushed = std::any_of(calls.begin(), rename, [](const std::string& call) {
            return call.find("fsync(") != std::string::npos &&
                   call.find(".korvix-") != std::string::npos;
        });
        const bool folderFlushed = std::any_of(rename, calls.end(), [&](const std::string& call) {
            return call.find("fsync(") != std::string::npos &&
                   call.find("<" + realFolder + ">") != std::string::npos;
        });
        EXPECT_TRUE(copyFlushed) << "the copy is not flushed before it takes the name:\n" << trace;
        EXPECT_TRUE(folderFlushed) << "the folder is not flushed after the rename:\n" << trace;
    }
}

// As an ordinary user: a write-protected firmware and a folder that allows no
// new file are refused with their reason, and nothing changes.
TEST(Permissions, AnOrdinaryUserIsToldWhatKeepsTheFirmware) {
    const std::string program = KORVIX_CONFIG_PROGRAM;
    if (inChild([&] { return ::access(program.c_str(), X_OK) == 0 ? "yes" : "no"; }, true) !=
        "yes") {
        GTEST_SKIP() << "the ordinary user cannot run " << program << " where it was built";
    }
    TemporaryFolder folder;
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    const std::string original = fixture("firmware_16_lf.hex");
    writeBytes(folder / "protected.hex", original);
    writeBytes(locked / "korvix.hex", original);
    ::chmod((folder / "protected.hex").c_str(), 0444);
    ::chmod((locked / "korvix.hex").c_str(), 0666);
    for (const fs::path& path :
         {folder.path(), locked, folder / "protected.hex", locked / "korvix.hex"}) {
        giveToOrdinaryUser(path);
    }
    ::chmod(locked.c_str(), 0555);
    const struct {
        fs::path firmware;
        std::string message;
    } cases[] = {
        {folder / "protected.hex", "the file is write-protected; it stays as it was"},
        {locked / "korvix.hex", "the folder " + locked.string() + " does not allow new files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        const ProgramRun run = runProgram(
            {"patch", c.firmware.string(), "--output", c.firmware.string()}, asOrdinaryUser());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(lineCount(run.err), 1u) << run.err;
        EXPECT_EQ(fileContents(c.firmware), original);
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(entriesOf(locked), std::vector<std::string>{"korvix.hex"});
}

}  // namespace
}  // namespace korvix::test
