/*
 * Carries out the patch, read, diff and check commands on Intel HEX files and returns their exit
 * status. Three of them load the text with readInputFile and parse it here, while patch leaves
 * reading, replacing and writing to writeConfigurationIntoFirmware and only interprets its result.
 * Input that cannot be used leaves as a thrown UsageError; a failed write, or a failed check after
 * it, is printed to err and returned as 1. Results go to out and warnings to err, so that a
 * redirected result stays free of messages.
 */
#include "firmware_commands.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/backup_options.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "file_messages.h"
#include "files/backup_names.h"
#include "files/files.h"
#include "firmware/configuration_changes.h"
#include "firmware/configuration_texts.h"
#include "firmware/eeprom_image.h"
#include "firmware/firmware_writing.h"
#include "firmware/hex_summary.h"
#include "firmware/intel_hex.h"
#include "firmware/texts.h"
#include "json_output.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix::cli {
namespace {

// A fault of a HEX text, named by its file and line.
std::string hexFaultText(const std::filesystem::path& file, const HexError& error) {
    return inputName(file) + ", line " + std::to_string(error.lineNumber) + ": " + error.message();
}

// Reads the HEX text of a firmware file or saved block, keeping the records of
// the configuration range (or every record); bad input names the file and the line.
HexFile readHexInput(const std::filesystem::path& file, std::string_view text,
                     std::optional<AddressRange> kept = kConfigurationAddresses) {
    // A fault comes back inside the result, not as an exception; it becomes one here, so callers
    // receive only a file that was parsed without error.
    HexReading reading = readFirmwareHex(text, kept);
    if (reading.error) {
        throw UsageError(hexFaultText(file, *reading.error));
    }
    // The explicit move is needed: a return statement does not move a member of a local object by
    // itself, and the records would be copied.
    return std::move(reading.file);
}

std::string lineEndingsText(const HexFileSummary& summary) {
    switch (summary.lineEndings) {
        case HexFileSummary::LineEndings::None:
            return "no line ending";
        case HexFileSummary::LineEndings::CrLf:
            return "CR LF line endings";
        case HexFileSummary::LineEndings::Lf:
            return "LF line endings";
        // Leaves the switch for the return below, the one text that needs the counts: 3 CR LF and
        // 1 LF endings give "mixed line endings (3 CR LF, 1 LF)".
        case HexFileSummary::LineEndings::Mixed:
            break;
    }
    return "mixed line endings (" + std::to_string(summary.crLfEndings) + " CR LF, " +
           std::to_string(summary.lfEndings) + " LF)";
}

void writeSummary(const std::string& name, const HexFileSummary& summary, std::ostream& out) {
    out << name << ": "
        << (summary.savedBlock ? "a valid HEX block (header line " +
                                     std::to_string(summary.headerLine) + " skipped)"
                               : std::string("a valid Intel HEX file"))
        << ", " << lineEndingsText(summary) << '\n';
    out << "records: " << summary.records << " (" << summary.dataRecords << " data)\n";
    out << "data: " << summary.dataBytes << " bytes";
    // Both addresses are optional; without them the line ends after the byte count.
    if (summary.lowestAddress && summary.highestAddress) {
        out << " from " << addressRangesText({*summary.lowestAddress}) << " to "
            << addressRangesText({*summary.highestAddress});
    }
    out << '\n';
    out << "configuration at " << configurationRangeText() << ": ";
    switch (summary.configurationCoverage) {
        case HexFileSummary::Coverage::Complete:
            out << "complete\n";
            break;
        case HexFileSummary::Coverage::Absent:
            out << "absent\n";
            break;
        case HexFileSummary::Coverage::Incomplete:
            out << "incomplete, no record holds " << addressRangesText(summary.missingAddresses)
                << '\n';
            break;
    }
}

// The configuration of a firmware file read in full, its program included;
// bad input, or no whole configuration, names the file.
struct ComparedFirmware {
    // Kept beside the configuration because diffFirmwares also compares the programs of the two
    // files.
    HexFile file;
    FirmwareConfiguration configuration;
};

ComparedFirmware readComparedFirmware(const std::filesystem::path& name, std::string_view text) {
    // The nullopt keeps every record. With the default range the records outside the configuration
    // would be dropped, and sameProgram would have no program to compare.
    HexFile file = readHexInput(name, text, std::nullopt);
    const ConfigurationReading configuration = readFirmwareConfiguration(file);
    if (!configuration.configuration) {
        throw UsageError(inputName(name) + ": " + noConfigurationText(configuration).english());
    }
    // The file is moved out only now, after the configuration has been read from it.
    return {std::move(file), *configuration.configuration};
}

// "4E (1502 rpm)": a code and the value at which it really switches.
std::string codeWithSwitchingPoint(const std::optional<uint8_t>& code,
                                   const MeasurementMode& mode) {
    if (!code) {
        return "none";
    }
    // The same code means another value in another mode, so the mode's factor goes into the
    // calculation and its unit into the text. A code without a threshold is still shown, followed
    // by "(no threshold)".
    const std::optional<int32_t> switchesAt = effectiveThreshold(*code, mode.factor);
    return codeText(*code) + " (" +
           (switchesAt ? std::to_string(*switchesAt) + " " + std::string(mode.unit)
                       : std::string("no threshold")) +
           ")";
}

// "01 (12 msec)": a filter byte and its entry.
std::string filterWithEntry(const std::optional<uint8_t>& byte) {
    if (!byte) {
        return "none";
    }
    // A byte may match no entry of the table; it is then shown with "no filter entry", and the
    // table is not indexed.
    const std::optional<int> index = filterIndexOfByte(*byte);
    return codeText(*byte) + " (" +
           (index ? std::string(kFilterEntries[static_cast<std::size_t>(*index)])
                  : std::string("no filter entry")) +
           ")";
}

// "2A (504 ms)": a peak byte and its time.
std::string peakWithTime(const std::optional<uint8_t>& byte) {
    return byte ? codeText(*byte) + " (" + std::to_string(peakTimeOfByte(*byte)) + " ms)" : "none";
}

}  // namespace

int diffFirmwares(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    const Entries modeOnly = readEntries(line);
    const bool json = wantsJson(line);
    // Relies on readEntries to give a mode that lies within the table.
    const MeasurementMode& mode = kMeasurementModes[static_cast<std::size_t>(modeOnly.mode)];
    const std::filesystem::path first = pathFromUtf8(line.arguments[0]);
    const std::filesystem::path second = pathFromUtf8(line.arguments[1]);
    // Both texts are read before either is parsed, so a second file that cannot be read is
    // reported ahead of a HEX fault in the first.
    const std::string firstText = readInputFile(first);
    // Standard input is read once, whichever of the two it is.
    const std::string secondText =
        first == "-" && second == "-" ? firstText : readInputFile(second);
    const ComparedFirmware before = readComparedFirmware(first, firstText);
    const ComparedFirmware after = readComparedFirmware(second, secondText);
    // The mode is not passed here: it affects how a changed code is explained, not which changes
    // are found.
    const ConfigurationChanges changes =
        configurationChanges(before.configuration, after.configuration);
    const bool programsEqual = sameProgram(before.file, after.file);

    if (json) {
        out << comparisonJson(
            {{jsonFileName(first), jsonFileName(second)}, modeOnly.mode, changes, programsEqual});
    } else {
        for (const LedChange& led : changes.leds) {
            out << "LED " << led.led << ": code " << codeWithSwitchingPoint(led.code.before, mode)
                << " -> " << codeWithSwitchingPoint(led.code.after, mode) << '\n';
        }
        if (changes.filter) {
            out << "filter: " << filterWithEntry(changes.filter->before) << " -> "
                << filterWithEntry(changes.filter->after) << '\n';
        }
        if (changes.peak) {
            out << "peak: " << peakWithTime(changes.peak->before) << " -> "
                << peakWithTime(changes.peak->after) << '\n';
        }
        // Two files with equal configurations but different programs print this line alone and
        // still return 0.
        if (!programsEqual) {
            out << "program: the files differ outside " << configurationRangeText() << '\n';
        }
    }
    // As diff and cmp: 0 equal, 1 different; the status tells of the configurations.
    return changes.empty() ? 0 : 1;
}

// A caller gets either the content or an exception, so no caller has to test for a failed reading.
std::string readInputFile(const std::filesystem::path& file) {
    FileReading reading = readFirmwareFile(file);
    if (reading.error) {
        throw UsageError(readFailureText(file, reading.error));
    }
    return std::move(reading.bytes);
}

int patchFirmware(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // Settings, target and backup name are all settled before the one call that writes, so a
    // UsageError thrown on the way there leaves the target as it was.
    const FirmwareSettings settings = firmwareSettings(readEntries(line));
    const ConfigurationRange range = configurationRange(requireEepromImage(settings));
    const std::filesystem::path input = pathFromUtf8(line.arguments[0]);
    const auto output = line.options.find("--output");
    // Without --output the target is "-", the same as naming standard output outright; the test
    // for --backup below therefore covers both cases.
    const std::filesystem::path target =
        pathFromUtf8(output == line.options.end() ? "-" : output->second);
    const BackupChoice backupAsked = backupChoice(line, systemEnvironment);
    std::optional<BackupCopy> backup;
    if (backupAsked.control != BackupControl::None) {
        if (target == "-") {
            throw UsageError(
                "--backup: standard output has no previous content to keep; name "
                "the firmware file with --output");
        }
        // When no name comes back, backup stays empty and the write goes ahead without asking for
        // a copy.
        if (const std::optional<BackupName> name =
                backupNameNow(target, backupAsked.control, backupAsked.suffix)) {
            backup = BackupCopy{name->name, name->replaceExisting};
        }
    }
    // Reading, parsing, writing and reading back all happen in this call, and their outcomes come
    // back together in one result. The tests below sort them: what the user must correct is
    // thrown, what went wrong while writing returns 1.
    FirmwareWriting writing =
        writeConfigurationIntoFirmware(target, input, ProgramSource::Given, range, {}, backup);
    // An unusable output name counts as wrong usage and is thrown; the other write errors wait
    // until the input's faults and the warnings have been dealt with.
    if (writing.writeError.badName()) {
        throw UsageError(writeFailureText(target, writing.writeError));
    }
    if (writing.readError) {
        throw UsageError(readFailureText(writing.programFile, writing.readError));
    }
    if (writing.hexError) {
        throw UsageError(hexFaultText(writing.programFile, *writing.hexError));
    }
    // Placed after the input's faults and before the write error: the warnings are not given for a
    // file that was refused, but they do appear when the write fails.
    warnAboutZeroCodes(settings, err);
    warnAboutHighCodes(settings, err);
    if (writing.writeError) {
        err << kProgramName << ": " << writeFailureText(target, writing.writeError) << "\n";
        return 1;
    }
    if (writing.check.failed()) {
        err << kProgramName << ": " << outputName(target)
            << " was written, but the check that reads it back failed: "
            << writtenFirmwareCheckReason(writing.check).english() << "\n";
        return 1;
    }
    // Reached only when neither the write nor the check failed, so a failed run sends no HEX text
    // to out from here.
    writeSavedText(out, writing.standardOutput);
    return 0;
}

// Prints the stored bytes first and judges them afterwards. A configuration that options cannot
// express is therefore still shown in full before the UsageError is thrown.
int readFirmware(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries modeOnly = readEntries(line);
    const bool json = wantsJson(line);
    const int mode = modeOnly.mode;
    const double factor = modeFactor(modeOnly);
    const std::filesystem::path input = pathFromUtf8(line.arguments[0]);
    // Only the records of the configuration range are kept here, which is enough because the
    // program is not looked at.
    const HexFile file = readHexInput(input, readInputFile(input));
    const OpenedConfiguration opened = openConfiguration(file, factor);
    const ConfigurationReading& reading = opened.reading;
    // Must come before the lines below, which dereference the configuration.
    if (!reading.configuration) {
        throw UsageError(inputName(input) + ": " + noConfigurationText(reading).english());
    }
    const FirmwareConfiguration& configuration = *reading.configuration;
    const FirmwareEntries& entries = opened.entries;
    // The members are given by position, so this list must follow their order in SettingsReport.
    // The codes start out empty and are copied in next; the options stay unset unless the whole
    // configuration can be entered.
    SettingsReport report{mode,
                          {},
                          entries.filterIndex,
                          configuration.filterByte,
                          entries.peakTime,
                          configuration.peakByte,
                          std::nullopt};
    // std::copy adds no elements, so report.codes must already have room for all the codes.
    std::copy(configuration.codes.begin(), configuration.codes.end(), report.codes.begin());

    // Whatever cannot be written back from options is said plainly, never guessed.
    std::vector<std::string> problems;
    // LEDs are numbered from 1 and the codes from 0: LED 3 has its code at index 2.
    for (const int led : opened.unreachableLeds) {
        problems.push_back(
            unreachableCodeText(
                led, ScreenText::value(codeText(report.codes[static_cast<std::size_t>(led - 1)])),
                ScreenText::value("mode " + std::to_string(mode)))
                .english());
    }
    if (opened.unknownFilterByte) {
        problems.push_back(
            unknownFilterByteText(ScreenText::value(codeText(configuration.filterByte))).english());
    }
    // This condition guards the dereferences inside: a threshold or the filter index may be
    // missing when a code or the filter byte has no counterpart among the options.
    if (opened.canBeEntered()) {
        std::string thresholds;
        for (const std::optional<int32_t>& threshold : entries.thresholds) {
            // The comma goes before each threshold but the first, so 1000 followed by 1500 becomes
            // "1000,1500".
            thresholds += (thresholds.empty() ? "" : ",") + std::to_string(*threshold);
        }
        report.options = "--thresholds " + thresholds + " --mode " + std::to_string(mode) +
                         " --filter " + std::to_string(*entries.filterIndex) + " --peak " +
                         std::to_string(entries.peakTime);
    }

    // Comes before the test for problems, so JSON output is written even when the command then
    // ends in an exception; the report has no options in that case.
    if (json) {
        out << configurationJson(report, true);
    } else {
        writeCodeLines(report.codes, factor, out);
        out << "filter\t" << codeText(configuration.filterByte) << '\t'
            << (entries.filterIndex
                    ? std::string(kFilterEntries[static_cast<std::size_t>(*entries.filterIndex)])
                    : "none of the eight filter entries")
            << '\n';
        out << "peak\t" << codeText(configuration.peakByte) << '\t' << entries.peakTime << " ms\n";
    }
    // Unexpected fill only brings a warning and does not change the status. The options cannot
    // express these bytes, so patching with them would not bring the bytes back.
    if (!configuration.unexpectedFill.empty()) {
        err << kProgramName << ": warning: " << inputName(input) << ": the bytes at "
            << addressRangesText(configuration.unexpectedFill)
            << " are not the 00 and FF fill that the calculator writes; patch replaces them\n";
    }
    if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) {
            text += (text.empty() ? "" : "; ") + problem;
        }
        // The hint about modes concerns LED codes, so it is left out when the filter byte is the
        // only problem.
        if (!opened.unreachableLeds.empty()) {
            text += " " + everyCodeUnitsText(ScreenText::value("modes 0 and 1")).english();
        }
        throw UsageError(inputName(input) +
                         ": no options can write this configuration again: " + text);
    }
    // The dereference relies on canBeEntered() being true whenever no problem was collected above.
    // With JSON the options are already part of the report.
    if (!json) {
        out << *report.options << '\n';
    }
    return 0;
}

int checkHexFile(const CommandLine& line, std::ostream& out, std::ostream& /*err*/) {
    const bool json = wantsJson(line);
    const std::filesystem::path input = pathFromUtf8(line.arguments[0]);
    // A file that cannot be read throws here with JSON too; only a fault in the HEX text is
    // answered as JSON.
    const std::string text = readInputFile(input);
    // With JSON the file's fault is the answer on standard output too, and
    // the file is named as it is, not as a message line shows it.
    if (json) {
        const std::string realName = jsonFileName(input);
        // Parsed directly and not through readHexInput, because the JSON needs the line number and
        // the message separately, before they are merged into one exception text.
        const HexReading reading = readFirmwareHex(text, kConfigurationAddresses);
        if (reading.error) {
            // There is no return after this: control goes on to readHexInput below, which meets
            // the same fault in the same text and throws. A faulty file thus ends the command in
            // the same way with and without JSON.
            out << hexFaultJson(realName, reading.error->lineNumber, reading.error->message());
        } else {
            out << hexSummaryJson(realName, summarizeHexFile(reading.file));
            return 0;
        }
    }
    const HexFile file = readHexInput(input, text);
    // Reached only without JSON, since a valid file has returned above and a faulty one has
    // thrown.
    writeSummary(inputName(input), summarizeHexFile(file), out);
    return 0;
}

}  // namespace korvix::cli
