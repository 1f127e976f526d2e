/*
 * Runs the commands that take a firmware or HEX file as input: patching a configuration into it,
 * reading one back out, and checking it. Each gets the file's bytes from readInputFile and hands
 * them to readHexInput, so the later steps work on parsed records. From there the paths part:
 * patching makes new text for writeResult, reading turns bytes back into options, and checking
 * counts records and addresses. Bad input leaves as a UsageError, and nothing is kept between
 * calls.
 */
#include "firmware_commands.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "calc/code_text.h"
#include "calc/codes.h"
#include "calc/settings.h"
#include "calc/tables.h"
#include "cli/json_output.h"
#include "output/eeprom_image.h"
#include "output/intel_hex.h"
#include "output/text_file.h"

namespace korvix::cli {
namespace {

// Reads the HEX text of a file; bad input names the file and the line.
HexFile readHexInput(const std::filesystem::path& file, std::string_view text,
                     bool skipBlockHeader) {
    HexReading reading = readIntelHex(text, skipBlockHeader);
    if (reading.error) {
        throw UsageError(file.string() + ", line " + std::to_string(reading.error->lineNumber) +
                         ": " + reading.error->message);
    }
    // A member of a local is not moved on return by itself; without std::move the parsed file
    // would be copied.
    return std::move(reading.file);
}

// Judges by the first newline alone, so a text with mixed endings gets the name of its first one.
// The test newline > 0 keeps a text that starts with a newline from being read before its
// beginning.
const char* lineEndingName(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) {
        return "no line ending";
    }
    return newline > 0 && text[newline - 1] == '\r' ? "CR LF line endings" : "LF line endings";
}

}  // namespace

std::string readInputFile(const std::filesystem::path& file) {
    FileContent content = readWholeFile(file);
    if (content.error == std::errc::is_a_directory) {
        throw UsageError("cannot read " + file.string() + ": it is a folder");
    }
    if (content.error) {
        throw UsageError("cannot read " + file.string() + ": " +
                         std::generic_category().message(content.error.value()));
    }
    return std::move(content.bytes);
}

// The settings and their bytes are worked out before the input is opened, so options refused there
// are reported first. The whole input is in memory before writeResult runs, which is what lets
// --output name the input file.
int patchFirmware(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const FirmwareSettings settings = firmwareSettings(readConfiguration(line));
    const ConfigurationRange range = configurationRange(requireEepromImage(settings));
    const std::filesystem::path input(line.arguments[0]);
    const std::string text = readInputFile(input);
    const HexFile file = readHexInput(input, text, false);
    warnAboutHighCodes(settings, err);
    return writeResult(line, patchIntelHex(text, file, kConfigurationAddress, range), out, err);
}

int readFirmware(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Configuration modeOnly = readConfiguration(line);
    const bool json = wantsJson(line);
    const int mode = modeOnly.mode;
    const double factor = modeFactor(modeOnly);
    const std::filesystem::path input(line.arguments[0]);
    const HexFile file = readHexInput(input, readInputFile(input), false);
    const ConfigurationReading reading = readFirmwareConfiguration(file);
    if (!reading.configuration) {
        throw UsageError(input.string() + ": no configuration at " + configurationRangeText() +
                         ": no record holds " + addressRangesText(reading.missingAddresses));
    }
    const FirmwareConfiguration& configuration = *reading.configuration;
    const ConfigurationInputs inputs = inputsForConfiguration(configuration, factor);
    ConfigurationReport report{mode,
                               {},
                               inputs.filterIndex,
                               configuration.filterByte,
                               inputs.peakTime,
                               configuration.peakByte,
                               std::nullopt};
    std::copy(configuration.codes.begin(), configuration.codes.end(), report.codes.begin());

    // Whatever cannot be written back from options is said plainly, never guessed.
    std::vector<std::string> problems;
    bool unreachableCode = false;
    std::string thresholds;
    // Each LED adds either a threshold or a problem. A problem leaves the list short, but the list
    // is used only when there are none, so it then has one number per LED: 500 and 1000 start it
    // as 500,1000.
    for (std::size_t i = 0; i < report.codes.size(); ++i) {
        const std::string led = "LED " + std::to_string(i + 1);
        if (inputs.thresholds[i]) {
            thresholds += (thresholds.empty() ? "" : ",") + std::to_string(*inputs.thresholds[i]);
        } else if (report.codes[i] == 0) {
            problems.push_back(led + " has the code 00, which stands for no threshold");
        } else {
            problems.push_back(led + " has the code " + codeText(report.codes[i]) +
                               ", which no whole threshold gives in mode " + std::to_string(mode));
            // Only this problem may go away in another mode, so only it brings the hint about
            // modes 0 and 1; a code 00 or an unknown filter byte does not.
            unreachableCode = true;
        }
    }
    if (!inputs.filterIndex) {
        problems.push_back("the filter byte " + codeText(configuration.filterByte) +
                           " is none of the eight filter entries (01, 02, 04 ... 80)");
    }
    if (problems.empty()) {
        // The filter index holds a value here, because a missing one has already added a problem.
        report.options = "--thresholds " + thresholds + " --mode " + std::to_string(mode) +
                         " --filter " + std::to_string(*inputs.filterIndex) + " --peak " +
                         std::to_string(inputs.peakTime);
    }

    if (json) {
        out << configurationJson(report, true);
    } else {
        writeCodeLines(report.codes, factor, out);
        out << "filter\t" << codeText(configuration.filterByte) << '\t'
            << (inputs.filterIndex
                    ? std::string(kFilterEntries[static_cast<std::size_t>(*inputs.filterIndex)])
                    : "none of the eight filter entries")
            << '\n';
        out << "peak\t" << codeText(configuration.peakByte) << '\t' << inputs.peakTime << " ms\n";
    }
    // A warning only: unexpected fill changes neither the report nor the exit status.
    if (!configuration.unexpectedFill.empty()) {
        err << kProgramName << ": warning: " << input.string() << ": the bytes at "
            << addressRangesText(configuration.unexpectedFill)
            << " are not the 00 and FF fill that the calculator writes; patch replaces them\n";
    }
    // Thrown after the report has gone to out, so the decoded values are there even when no
    // options can reproduce them.
    if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) {
            text += (text.empty() ? "" : "; ") + problem;
        }
        if (unreachableCode) {
            text += " (modes 0 and 1 give every code from 01 to FF)";
        }
        throw UsageError(input.string() +
                         ": no options can write this configuration again: " + text);
    }
    // JSON carries the options within the report. They are present here, since any problem would
    // have thrown above.
    if (!json) {
        out << *report.options << '\n';
    }
    return 0;
}

// Fails only when the file cannot be read or parsed; an absent or incomplete configuration is
// reported and still returns 0.
int checkHexFile(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    const std::filesystem::path input(line.arguments[0]);
    const std::string text = readInputFile(input);
    const HexFile file = readHexInput(input, text, true);

    std::size_t dataRecords = 0;
    std::optional<uint32_t> lowest;
    std::optional<uint32_t> highest;
    for (const HexRecord& record : file.records) {
        if (record.type != HexRecordType::Data) {
            continue;
        }
        ++dataRecords;
        for (std::size_t i = 0; i < record.dataCount; ++i) {
            const uint32_t address = record.byteAddress(i);
            // value_or makes the first address both bounds. Bytes at 16, 17 and then 8 give 8 as
            // lowest and 17 as highest, so records need not come in address order.
            lowest = std::min(lowest.value_or(address), address);
            highest = std::max(highest.value_or(address), address);
        }
    }
    out << input.string() << ": "
        << (file.headerLine ? "a valid HEX block (header line 1 skipped)"
                            : "a valid Intel HEX file")
        << ", " << lineEndingName(text) << '\n';
    out << "records: " << file.records.size() << " (" << dataRecords << " data)\n";
    out << "data: " << file.data.size() << " bytes";
    if (lowest) {
        out << " from " << addressRangesText({*lowest}) << " to " << addressRangesText({*highest});
    }
    out << '\n';
    const ConfigurationReading reading = readFirmwareConfiguration(file);
    out << "configuration at " << configurationRangeText() << ": ";
    // When as many addresses are missing as the range holds, the configuration is absent; fewer
    // means that some of its bytes are there.
    if (reading.configuration) {
        out << "complete\n";
    } else if (reading.missingAddresses.size() == kConfigurationRangeSize) {
        out << "absent\n";
    } else {
        out << "incomplete, no record holds " << addressRangesText(reading.missingAddresses)
            << '\n';
    }
    return 0;
}

}  // namespace korvix::cli
