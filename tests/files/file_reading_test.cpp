// Reading a firmware file: regular files, FIFOs and standard input only, and
// never more than a firmware file can be, nor forever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "device_nodes.h"
#include "files/files.h"
#include "temporary_folder.h"

namespace korvix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ReadFirmwareFile, GivesTheBytesOfARegularFile) {
    test::TemporaryFolder folder;
    const std::string bytes = std::string(":00000001FF\r\n") + std::string(200000, '\0') + "\xFF";
    std::ofstream(folder / "korvix.hex", std::ios::binary) << bytes;
    std::ofstream(folder / "empty.hex", std::ios::binary);
    const FileReading reading = readFirmwareFile(folder / "korvix.hex");
    EXPECT_FALSE(reading.error);
    EXPECT_EQ(reading.bytes, bytes);
    const FileReading empty = readFirmwareFile(folder / "empty.hex");
    EXPECT_FALSE(empty.error);
    EXPECT_EQ(empty.bytes, "");
}

// Devices, endless or with no data at all, are never read. (The names that
// can be no file are in file_names_test.cpp, for reading and writing.)
TEST(ReadFirmwareFile, RefusesDevices) {
    const test::DeviceNodes devices;
    for (const fs::path& device : {devices.zero(), devices.null()}) {
        SCOPED_TRACE(device);
        const FileReading reading = readFirmwareFile(device);
        EXPECT_EQ(reading.error.problem, FileProblem::NotAFile);
        EXPECT_EQ(reading.bytes, "");
    }
}

// A file larger than any firmware is refused by its size, before any byte is read.
TEST(ReadFirmwareFile, RefusesAFileLargerThanAnyFirmware) {
    test::TemporaryFolder folder;
    const fs::path large = folder / "large.hex";
    std::ofstream(large, std::ios::binary);
    fs::resize_file(large, 200u << 20u);  // sparse: no disk space taken
    const FileReading reading = readFirmwareFile(large);
    EXPECT_EQ(reading.error.problem, FileProblem::TooLarge);
    EXPECT_EQ(reading.error.size, 200u << 20u);

    fs::resize_file(large, 1000);
    EXPECT_FALSE(readFirmwareFile(large, {1000, 1s}).error);
    fs::resize_file(large, 1001);
    EXPECT_EQ(readFirmwareFile(large, {1000, 1s}).error.problem, FileProblem::TooLarge);
}

class FifoReading : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::mkfifo(m_fifo.c_str(), 0600), 0); }

    test::TemporaryFolder m_folder;
    fs::path m_fifo = m_folder / "fifo";
};

TEST_F(FifoReading, ReadsWhatTheWriterWrites) {
    const std::string bytes(300000, 'x');
    std::thread writer([&] { std::ofstream(m_fifo, std::ios::binary) << bytes; });
    const FileReading reading = readFirmwareFile(m_fifo);
    writer.join();
    EXPECT_FALSE(reading.error);
    EXPECT_EQ(reading.bytes.size(), bytes.size());
}

// No writer, or one that writes nothing: the reading ends after its wait.
TEST_F(FifoReading, GivesUpOnASilentFifo) {
    const FileReading noWriter = readFirmwareFile(m_fifo, {1000, 200ms});
    EXPECT_EQ(noWriter.error.problem, FileProblem::NoData);
    EXPECT_EQ(noWriter.error.waited, 200ms);

    std::ofstream silentWriter;
    std::thread opener([&] { silentWriter.open(m_fifo, std::ios::binary); });
    const FileReading silent = readFirmwareFile(m_fifo, {1000, 200ms});
    opener.join();
    EXPECT_EQ(silent.error.problem, FileProblem::NoData);
}

// An endless writer: the reading stops at the limit, whatever the writer does.
TEST_F(FifoReading, StopsAnEndlessWriterAtTheLimit) {
    // The writer learns that the reader went away from a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        std::ofstream out(m_fifo, std::ios::binary);
        const std::string block(4096, '0');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    });
    const FileReading reading = readFirmwareFile(m_fifo, {100000, 1s});
    writer.join();
    EXPECT_EQ(reading.error.problem, FileProblem::TooLarge);
    EXPECT_EQ(reading.error.size, 0u) << "the size of a stream is not known";
    EXPECT_EQ(reading.bytes, "");
}

// A writer that sends a byte now and then: the wait is one for the whole
// input, not for each byte.
TEST_F(FifoReading, GivesUpOnASlowFifoAfterTheWholeWait) {
    std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        std::ofstream out(m_fifo, std::ios::binary);
        for (int i = 0; i < 30 && out.put(':').flush(); ++i) {
            std::this_thread::sleep_for(100ms);
        }
    });
    // Each byte comes well within the wait; all of them take six times as long.
    const FileReading reading = readFirmwareFile(m_fifo, {1000, 500ms});
    writer.join();
    EXPECT_EQ(reading.error.problem, FileProblem::TooSlow);
    EXPECT_EQ(reading.error.waited, 500ms);
}

// The window reads regular files only: a FIFO is refused at once, writer or not.
TEST_F(FifoReading, RegularFilesOnlyRefusesAFifoAtOnce) {
    ReadLimits limits;
    limits.regularFilesOnly = true;
    EXPECT_EQ(readFirmwareFile(m_fifo, limits).error.problem, FileProblem::NotAFile);
}

}  // namespace
}  // namespace korvix
