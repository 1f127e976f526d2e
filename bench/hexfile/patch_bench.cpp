#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "output/eeprom_image.h"
#include "output/intel_hex.h"

namespace {

std::string extendedLinearAddress(uint16_t bank) {
    const uint8_t base[] = {static_cast<uint8_t>(bank >> 8u), static_cast<uint8_t>(bank & 0xFFu)};
    return korvix::hexRecord(korvix::HexRecordType::ExtendedLinearAddress, 0, base);
}

// A firmware-shaped HEX text of about 1 MB, far above any firmware of the
// tachometer's microcontroller: 16-byte data records over several 64 KiB
// banks (each opened by an extended linear address record), the EEPROM
// records at 0x4200 among them, CR LF line endings.
std::string megabyteHexText() {
    std::mt19937 random(7);
    std::string text;
    std::vector<uint8_t> data(16);
    for (uint16_t bank = 0; text.size() < (1u << 20); ++bank) {
        text += extendedLinearAddress(bank) + "\r\n";
        for (uint32_t address = 0; address < 0x10000 && text.size() < (1u << 20); address += 16) {
            for (uint8_t& byte : data) {
                byte = static_cast<uint8_t>(random());
            }
            text += korvix::hexRecord(korvix::HexRecordType::Data, static_cast<uint16_t>(address),
                                      data) +
                    "\r\n";
        }
    }
    return text + korvix::hexRecord(korvix::HexRecordType::EndOfFile, 0, {}) + "\r\n";
}

const std::string& hexText() {
    static const std::string text = megabyteHexText();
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
        const korvix::HexReading reading = korvix::readIntelHex(text);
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

}  // namespace

BENCHMARK_MAIN();
