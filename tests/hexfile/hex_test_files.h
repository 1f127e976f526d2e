#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/intel_hex.h"
#include "temporary_folder.h"

namespace korvix::test {

// The firmware-shaped HEX files in fixtures/ (written by make_fixtures.py).
inline std::filesystem::path fixturePath(std::string_view name) {
    return std::filesystem::path(KORVIX_HEX_FIXTURES) / name;
}

inline std::string fixture(std::string_view name) {
    return fileContents(fixturePath(name));
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every fixture with an EEPROM configuration that covers the whole range.
inline const std::vector<std::string>& completeFixtures() {
    static const std::vector<std::string> names = {"firmware_16_crlf.hex", "firmware_16_lf.hex",
                                                   "firmware_8_32_lf.hex",
                                                   "firmware_segment_crlf.hex"};
    return names;
}

// Every fixture, with or without the configuration.
inline const std::vector<std::string>& allFixtures() {
    static const std::vector<std::string> names = {
        "firmware_16_crlf.hex",      "firmware_16_lf.hex",          "firmware_8_32_lf.hex",
        "firmware_segment_crlf.hex", "firmware_no_eeprom_crlf.hex", "firmware_partial_lf.hex"};
    return names;
}

// Absolute address -> byte, as the data records of the file set it.
inline std::map<uint32_t, uint8_t> memoryMap(const HexFile& file) {
    std::map<uint32_t, uint8_t> memory;
    for (const HexRecord& record : file.records) {
        if (record.type == HexRecordType::Data) {
            const auto data = file.dataOf(record);
            for (std::size_t i = 0; i < data.size(); ++i) {
                memory[record.byteAddress(i)] = data[i];
            }
        }
    }
    return memory;
}

// srec_cat from Debian's srecord, when the build found it: an independent reader
// of the files that patch and hex write.
inline std::optional<std::string> srecCatProgram() {
    const std::string program = KORVIX_SREC_CAT;
    if (program.empty() || program.ends_with("-NOTFOUND")) {
        return std::nullopt;
    }
    return program;
}

// Runs srec_cat on an Intel HEX file with the given filters and returns what it
// writes in the given output format ("-binary", "-hex-dump"). No value when it fails.
inline std::optional<std::string> runSrecCat(const std::filesystem::path& input,
                                             const std::string& filters,
                                             const std::string& format) {
    const std::filesystem::path output = input.string() + ".srec-out";
    const std::string command = *srecCatProgram() + " '" + input.string() + "' -intel " + filters +
                                " -o '" + output.string() + "' " + format + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    std::string bytes = fileContents(output);
    std::filesystem::remove(output);
    return bytes;
}

}  // namespace korvix::test
