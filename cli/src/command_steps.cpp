#include "cli/command_steps.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "file_messages.h"
#include "files/files.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/integer_box.h"

namespace korvix::cli {

namespace {

std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// An integer written as the window's integer boxes accept it ("500", "$1F4", "0x1f4").
int32_t readInteger(std::string_view option, std::string_view text) {
    const auto value = readBoxInteger(text);
    if (!value) {
        throw UsageError(std::string(option) + ": " + inQuotes(text) +
                         " is not an integer (decimal, $hex or 0xhex, from -2147483648 to "
                         "2147483647)");
    }
    return *value;
}

// An entry index of one of the window's lists: 0 to count - 1.
int readListIndex(std::string_view option, std::string_view text, int count) {
    const int32_t index = readInteger(option, text);
    if (index < 0 || index >= count) {
        throw UsageError(std::string(option) + " " + std::to_string(index) +
                         " is out of range (0 to " + std::to_string(count - 1) + ")");
    }
    return index;
}

}  // namespace

Entries readEntries(const CommandLine& line) {
    Entries entries;
    if (const auto it = line.options.find("--thresholds"); it != line.options.end()) {
        const std::vector<std::string> parts = splitAtCommas(it->second);
        if (parts.size() != static_cast<std::size_t>(kLedCount)) {
            throw UsageError("--thresholds needs exactly " + std::to_string(kLedCount) +
                             " comma-separated values, got " + std::to_string(parts.size()));
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const int32_t value = readInteger("--thresholds", parts[i]);
            if (value < 1) {
                throw UsageError("the threshold of LED " + std::to_string(i + 1) + " is " +
                                 std::to_string(value) + ", below 1");
            }
            entries.thresholds[i] = value;
        }
    }
    if (const auto it = line.options.find("--mode"); it != line.options.end()) {
        entries.mode = readListIndex("--mode", it->second, kModeCount);
    }
    if (const auto it = line.options.find("--filter"); it != line.options.end()) {
        entries.filter = readListIndex("--filter", it->second, kFilterCount);
    }
    if (const auto it = line.options.find("--peak"); it != line.options.end()) {
        const int32_t peak = readInteger("--peak", it->second);
        if (!peakByte(peak)) {
            throw UsageError("--peak " + std::to_string(peak) +
                             " ms does not fit the peak-indicator byte (0 to " +
                             std::to_string(kLongestPeakTime) + " ms)");
        }
        entries.peakTime = peak;
    }
    return entries;
}

double modeFactor(const Entries& entries) {
    return kMeasurementModes[static_cast<std::size_t>(entries.mode)].factor;
}

FirmwareSettings firmwareSettings(const Entries& entries) {
    ThresholdReadings readings;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i] = entries.thresholds[i];
    }
    // readEntries accepts only thresholds of 1 or more, so every code is calculated.
    const CodeCalculation calculation = calculateCodes(readings, modeFactor(entries));
    if (!calculation.succeeded()) {
        throw UsageError("the threshold of LED " + std::to_string(calculation.stoppedAtLed) +
                         " has no code");
    }
    return FirmwareSettings{calculation.codes, filterByte(entries.filter),
                            peakByte(entries.peakTime)};
}

void writeCodeLines(const Codes& codes, double factor, std::ostream& out) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::optional<int32_t> standsFor = effectiveThreshold(codes[i], factor);
        out << i + 1 << '\t' << codes[i] << '\t' << codeText(codes[i]) << '\t'
            << (standsFor ? std::to_string(*standsFor) : "-") << '\n';
    }
}

void warnAboutZeroCodes(const FirmwareSettings& settings, std::ostream& err) {
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        if (settings.codes[i] == 0) {
            err << kProgramName << ": warning: the code of LED " << i + 1
                << " is 0 (00), which the firmware takes for no threshold: lower its threshold\n";
        }
    }
}

void warnAboutHighCodes(const FirmwareSettings& settings, std::ostream& err) {
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        const int32_t code = settings.codes[i];
        if (code > kHighestRecommendedCode) {
            err << kProgramName << ": warning: the code of LED " << i + 1 << " is " << code << " ("
                << codeText(code) << "), above " << kHighestRecommendedCode
                << ": raise its threshold\n";
        }
    }
}

EepromImage requireEepromImage(const FirmwareSettings& settings) {
    if (const std::optional<EepromImage> image = eepromImage(settings)) {
        return *image;
    }
    // The filter and peak bytes of an accepted configuration always fit, so a code is at fault.
    const std::vector<int> leds = eepromImageFaults(settings).ledsOutsideByte;
    const int led = leds.empty() ? 1 : leds.front();
    const int32_t code = settings.codes[static_cast<std::size_t>(led - 1)];
    throw UsageError("the code of LED " + std::to_string(led) + " is " + std::to_string(code) +
                     " (" + codeText(code) +
                     "), which does not fit in one EEPROM byte: raise its threshold");
}

int writeResult(const CommandLine& line, std::string_view bytes, std::ostream& out,
                std::ostream& err) {
    const auto it = line.options.find("--output");
    if (it == line.options.end() || it->second == "-") {
        // A failure shows when the tool ends and flushes standard output.
        writeSavedText(out, bytes);
        return 0;
    }
    const std::filesystem::path file = pathFromUtf8(it->second);
    if (const FileError error = writeFileSafely(file, bytes)) {
        if (error.badName()) {
            throw UsageError(writeFailureText(file, error));
        }
        err << kProgramName << ": " << writeFailureText(file, error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace korvix::cli
