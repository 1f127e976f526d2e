#include <benchmark/benchmark.h>

#ifndef _WIN32
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "firmware/eeprom_image.h"
#include "firmware/intel_hex.h"
#include "firmware/texts.h"

namespace {

std::string extendedLinearAddress(uint16_t bank) {
    const uint8_t base[] = {static_cast<uint8_t>(bank >> 8u), static_cast<uint8_t>(bank & 0xFFu)};
    return korvix::hexRecord(korvix::HexRecordType::ExtendedLinearAddress, 0, base);
}

// A firmware-shaped HEX text of the given size (1 MB is far above any firmware
// of the tachometer's microcontroller): 16-byte data records over several 64 KiB
// banks (each opened by an extended linear address record), the EEPROM
// records at 0x4200 among them, CR LF line endings.
template <typename Sink>
void writeHexText(std::size_t size, Sink&& sink) {
    std::mt19937 random(7);
    std::size_t written = 0;
    const auto line = [&](const std::string& record) {
        sink(record + "\r\n");
        written += record.size() + 2;
    };
    std::vector<uint8_t> data(16);
    for (uint16_t bank = 0; written < size; ++bank) {
        line(extendedLinearAddress(bank));
        for (uint32_t address = 0; address < 0x10000 && written < size; address += 16) {
            for (uint8_t& byte : data) {
                byte = static_cast<uint8_t>(random());
            }
            line(korvix::hexRecord(korvix::HexRecordType::Data, static_cast<uint16_t>(address),
                                   data));
        }
    }
    line(korvix::hexRecord(korvix::HexRecordType::EndOfFile, 0, {}));
}

const std::string& hexText() {
    static const std::string text = [] {
        std::string bytes;
        writeHexText(1u << 20u, [&bytes](const std::string& line) { bytes += line; });
        return bytes;
    }();
    return text;
}

// The configuration range of an EEPROM image; any bytes do for the timing,
// these are the ones of earlier runs.
const korvix::ConfigurationRange& range() {
    static const korvix::ConfigurationRange bytes = korvix::configurationRange(
        {0xC8, 0x64, 0x43, 0x32, 0x28, 0x21, 0x1C, 0x19, 0x16, 0x14, 0x12, 0x10,
         0x00, 0x00, 0x00, 0x03, 0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    return bytes;
}

void readAndPatchInMemory(benchmark::State& state) {
    const std::string& text = hexText();
    for (auto _ : state) {
        const korvix::HexReading reading = korvix::readFirmwareHex(text);
        std::string patched =
            korvix::patchIntelHex(text, reading.file, korvix::kConfigurationAddress, range());
        benchmark::DoNotOptimize(patched);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(readAndPatchInMemory)->Unit(benchmark::kMillisecond);

// The whole patch command: read the file, check it, patch, write the result atomically.
void patchCommand(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path input = folder / "korvix-bench-firmware.hex";
    const std::filesystem::path output = folder / "korvix-bench-patched.hex";
    std::ofstream(input, std::ios::binary) << hexText();
    const std::vector<std::string> words = {"patch", input.string(), "--output", output.string()};
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (korvix::cli::runTool(words, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(hexText().size()));
    std::filesystem::remove(input);
    std::filesystem::remove(output);
}
BENCHMARK(patchCommand)->Unit(benchmark::kMillisecond);

#ifndef _WIN32
// korvix-config itself patching a 60 MB HEX file in place, near the largest
// file it reads: the time, and the peak memory of the program against the
// size of its input (the counters peak_MB and peak_per_input). The file is
// written line by line: a child's peak counts the memory its parent had at
// the start, so this process stays small.
void patchSixtyMegabytesInPlace(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "korvix-bench-60mb.hex";
    long peakKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::ofstream out(file, std::ios::binary);
            writeHexText(60'000'000, [&out](const std::string& line) { out << line; });
        }
        state.ResumeTiming();
        const std::string program = KORVIX_CONFIG_PROGRAM;
        char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("patch"),
                              const_cast<char*>(file.c_str()),    const_cast<char*>("--output"),
                              const_cast<char*>(file.c_str()),    nullptr};
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("korvix-config did not start");
            break;
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("korvix-config failed");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    const auto size = static_cast<double>(std::filesystem::file_size(file));
    state.counters["peak_per_input"] = static_cast<double>(peakKilobytes) * 1024.0 / size;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
    std::filesystem::remove(file);
}
BENCHMARK(patchSixtyMegabytesInPlace)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
