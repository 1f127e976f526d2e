#include "commands.h"

#include <algorithm>
#include <iterator>

#include "calc/code_text.h"
#include "cli/firmware_commands.h"
#include "output/text_file.h"

namespace korvix::cli {
namespace {

int printCodes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    requireUsage(line, {"--thresholds", "--mode", "--filter", "--peak"}, 0);
    const Outputs outputs = compute(readConfiguration(line));
    warnAboutHighCodes(outputs, err);
    for (std::size_t i = 0; i < outputs.codes.size(); ++i) {
        const auto& effective = outputs.effectiveThresholds[i];
        out << i + 1 << '\t' << outputs.codes[i] << '\t' << outputs.codeTexts[i] << '\t'
            << (effective ? std::to_string(*effective) : "-") << '\n';
    }
    return 0;
}

int printLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
    requireUsage(line, {"--thresholds", "--mode", "--filter", "--peak"}, 0);
    const Outputs outputs = compute(readConfiguration(line));
    warnAboutHighCodes(outputs, err);
    out << outputs.eepromLine << '\n';
    return 0;
}

int writeSource(const CommandLine& line, std::ostream& out, std::ostream& err) {
    requireUsage(line, {"--thresholds", "--mode", "--filter", "--peak", "--output"}, 0);
    const Outputs outputs = compute(readConfiguration(line));
    warnAboutHighCodes(outputs, err);
    return writeResult(line, textFileBytes(outputs.sourceLines), out, err);
}

int writeHex(const CommandLine& line, std::ostream& out, std::ostream& err) {
    requireUsage(line, {"--thresholds", "--mode", "--filter", "--peak", "--output"}, 0);
    const Outputs outputs = compute(readConfiguration(line));
    requireEncodable(outputs);
    warnAboutHighCodes(outputs, err);
    return writeResult(line, textFileBytes(outputs.hexLines), out, err);
}

constexpr Command kCommands[] = {
    {"codes", printCodes},
    {"line", printLine},
    {"source", writeSource},
    {"hex", writeHex},
    {"patch", patchFirmware},
    {"read", readFirmware},
    {"check", checkHexFile},
};

}  // namespace

const char* helpText() {
    return R"(Usage: korvix-config COMMAND [OPTIONS]

Computes the EEPROM configuration of the Korvix tachometer firmware, exactly as
the Korvix Calc window does.

Commands:
  codes    twelve lines, LED 1 first: LED, code, code text, and the threshold
           that code really stands for ("-" where it stands for none)
  line     the EEPROM code line (twelve codes, 00 00 00, filter, peak)
  source   the thirteen source lines for the firmware's compiler
  hex      the five-line HEX block to paste over the firmware's EEPROM records
           (a header line in windows-1251, three data records, the end record)
  patch FIRMWARE.hex
           writes the configuration into the firmware's Intel HEX file: the
           48 bytes at 0x4200-0x422F, each EEPROM byte followed by 00; every
           other record stays as it was, line endings included; --output
           may name FIRMWARE.hex itself
  read FIRMWARE.hex
           prints the configuration at 0x4200 (LED, code, code text and
           threshold as codes prints them; filter; peak time), then the
           options that make patch write it again; --mode sets the unit of
           the thresholds; the peak time is the byte times 12 ms
  check FILE
           validates an Intel HEX file or a saved HEX block (its header line
           is skipped) and names the line and the fault

Options:
  --thresholds T1,...,T12  the twelve LED thresholds, LED 1 first; each a
                           decimal number or hexadecimal with "$" or "0x"
                           (default 500,1000,...,6000); each must be 1 or more
  --mode N                 what the thresholds are measured in (default 0):
                             0 rpm at 1.0 pulse per revolution   1 rpm at 1.5
                             2 rpm at 2.0   3 rpm at 2.5   4 rpm at 3.0
                             5 rpm at 4.0   6 Hz
                             7 km/h at 6 pulses per metre
                             8 km/h at 10 pulses per metre
  --filter N               the input RC filter (default 0): 0 12 msec,
                           1 24 msec, 2 48 msec, 3 0.1 sec, 4 0.2 sec,
                           5 0.4 sec, 6 0.8 sec, 7 1.5 sec
  --peak MS                the peak indicator's glow/decay time in
                           milliseconds, 0 to 3065 (default 500)
  --output FILE            source, hex, patch: write FILE instead of standard
                           output; an older FILE is replaced only once the new
                           one is complete
  --help                   this text

Lines of source and hex end in CR LF, as the window saves them. A code above
250 gets a warning on standard error; hex refuses a code that does not fit in
one EEPROM byte (above FF), naming the LED.

Exit status: 0 done, 1 the output could not be written, 2 bad input (a message
on standard error, nothing written).
)";
}

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    try {
        const CommandLine line = parseCommandLine(words);
        if (line.help) {
            out << helpText();
            return 0;
        }
        if (line.command.empty()) {
            throw UsageError(
                "no command given (codes, line, source, hex, patch, read or check; see --help)");
        }
        const auto command =
            std::find_if(std::begin(kCommands), std::end(kCommands),
                         [&](const Command& candidate) { return line.command == candidate.name; });
        if (command == std::end(kCommands)) {
            throw UsageError("unknown command '" + line.command + "' (see --help)");
        }
        return command->run(line, out, err);
    } catch (const UsageError& error) {
        err << kProgramName << ": " << error.what() << '\n';
        return 2;
    }
}

}  // namespace korvix::cli
