// One writer at a time, and no file replaced after another program changed it:
// the hold on a target from its reading to its replacement, on every system
// the programs are built for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "file_test_bytes.h"
#include "files/files.h"
#include "temporary_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>

#include "processes.h"
#endif

namespace korvix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::entriesOf;
using test::fileContents;
using test::kNewer;
using test::kOlder;

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Two writers at once of the file, round after round: the second waits for
// the first, and the file, seen through the name given, is always one of the
// two whole. What went wrong, or nothing.
std::string twoWritersAtOnce(const fs::path& file, const fs::path& seenAs) {
    const std::string first(400000, 'a');
    const std::string second(300000, 'b');
    for (int round = 0; round < 20; ++round) {
        FileError errors[2];
        std::thread one([&] { errors[0] = writeFileSafely(file, first); });
        std::thread two([&] { errors[1] = writeFileSafely(file, second); });
        one.join();
        two.join();
        const std::string result = fileContents(seenAs);
        if (errors[0] || errors[1] || (result != first && result != second)) {
            return "round " + std::to_string(round) + ": a failed write (" +
                   std::to_string(static_cast<int>(errors[0].problem)) + ", " +
                   std::to_string(static_cast<int>(errors[1].problem)) + ") or a mixed file";
        }
    }
    return "";
}

// A file with two names is rewritten in place, where two writers at once
// would mix their bytes; a file with one is replaced, where the second writer
// must find the first one's new file under the name.
TEST(HeldFile, OneWriterAtATime) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "t.hex";
    writeBytes(file, kOlder);
    EXPECT_EQ(twoWritersAtOnce(file, file), "");
    fs::create_hard_link(file, folder / "other-name.hex");
    EXPECT_EQ(twoWritersAtOnce(file, folder / "other-name.hex"), "");

#ifndef _WIN32
    // The same for an ordinary user's file in a folder shared by all users.
    if (test::runningAsRoot()) {
        const fs::path shared = folder / "shared";
        fs::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        writeBytes(shared / "t.hex", kOlder);
        ::chmod((shared / "t.hex").c_str(), 0666);
        test::giveToOrdinaryUser(shared / "t.hex");
        fs::create_hard_link(shared / "t.hex", shared / "other-name.hex");
        EXPECT_EQ(test::inChild(
                      [&] { return twoWritersAtOnce(shared / "t.hex", shared / "other-name.hex"); },
                      true),
                  "");
    }
#endif

    {
        // A writer that keeps it: readers still read it, and the next writer
        // is told after its wait.
        HeldFile holder;
        ASSERT_FALSE(holder.hold(file));
        const std::string before = fileContents(file);
        EXPECT_EQ(readFirmwareFile(file).bytes, before);
        HeldFile waiting;
        const auto start = std::chrono::steady_clock::now();
        const FileError busy = waiting.hold(file, 100ms);
        EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
        EXPECT_EQ(busy.problem, FileProblem::Busy);
        EXPECT_EQ(busy.waited, 100ms);
    }
    // Its hold ends with it.
    HeldFile next;
    EXPECT_FALSE(next.hold(file, 0ms));
}

// Another program puts its new build in place of the file as a careful
// program does: Windows refuses a rename over a file that is open, and
// ReplaceFileW is its way.
void replaceByAnotherProgram(const fs::path& file, const fs::path& build) {
#ifdef _WIN32
    ASSERT_NE(::ReplaceFileW(fs::absolute(file).c_str(), fs::absolute(build).c_str(), nullptr, 0,
                             nullptr, nullptr),
              0)
        << ::GetLastError();
#else
    fs::rename(build, file);
#endif
}

// The file read is replaced only while it is still that file: another
// program's new file, a change in place and a new name taken meanwhile all
// stay as that program left them.
TEST(HeldFile, RefusesAFileThatChangedSinceItWasRead) {
    test::TemporaryFolder folder;
    const fs::path file = folder / "fw.hex";
    const auto replace = [&] {
        writeBytes(folder / "build.tmp", "newer build");
        replaceByAnotherProgram(file, folder / "build.tmp");
    };
    const auto changeInPlace = [&] {
        std::ofstream(file, std::ios::binary | std::ios::app) << "more";
    };
    for (const auto& change :
         {std::function<void()>(replace), std::function<void()>(changeInPlace)}) {
        writeBytes(file, kOlder);
        HeldFile held;
        ASSERT_FALSE(held.hold(file));
        EXPECT_EQ(held.read().bytes, kOlder);
        change();
        const std::string changed = fileContents(file);
        EXPECT_EQ(held.write(kNewer).problem, FileProblem::ChangedSinceRead);
        EXPECT_EQ(fileContents(file), changed);
    }
    HeldFile fresh;
    ASSERT_FALSE(fresh.hold(folder / "new.hex"));
    writeBytes(folder / "new.hex", "made meanwhile");
    EXPECT_EQ(fresh.write(kNewer).problem, FileProblem::ChangedSinceRead);
    EXPECT_EQ(fileContents(folder / "new.hex"), "made meanwhile");
    EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::string>{"fw.hex", "new.hex"}));
}

}  // namespace
}  // namespace korvix
