#include "cli/command_table.h"

#include <algorithm>

#include "cli/commands.h"
#include "firmware_commands.h"

namespace korvix::cli {

const std::vector<OptionSpec>& optionSpecs() {
    static const std::vector<OptionSpec> options = {
        {"--thresholds", "", "T1,...,T12",
         "the twelve LED thresholds, LED 1 first; each a decimal number or hexadecimal with "
         "\"$\" or \"0x\"; each must be 1 or more"},
        {"--mode", "", "N", "what the thresholds are measured in (modes below)"},
        {"--filter", "", "N", "the input RC filter (entries below)"},
        {"--peak", "", "MS",
         "the peak indicator's glow/decay time in milliseconds, 0 to {longest peak}"},
        {"--output", "-o", "FILE",
         "write FILE instead of standard output; an older FILE is replaced only once the new "
         "one is complete; - is standard output"},
        {"--format", "", "FORMAT",
         "text (the default) or json: one JSON object on standard output"},
        {"--backup", "-b", "CONTROL",
         "keep the --output file's previous content as a backup before it is replaced, with "
         "its mode, owner, access list and attributes (its other names stay with it): CONTROL "
         "none or off makes none, simple or never FILE~, numbered or t FILE.~N~, existing or "
         "nil numbered where numbered backups exist and simple otherwise; without CONTROL "
         "(and with -b) $VERSION_CONTROL, or else existing",
         OptionSpec::Value::Optional},
        {"--suffix", "-S", "SUFFIX",
         "the suffix of simple backups instead of $SIMPLE_BACKUP_SUFFIX or ~; asks for a "
         "backup as --backup does"},
    };
    return options;
}

const std::vector<CommandSpec>& commandSpecs() {
    static const std::vector<CommandSpec> commands = {
        {"codes",
         "",
         "twelve lines, LED 1 first: LED, code, code text, and the threshold that code really "
         "stands for (\"-\" where it stands for none)",
         {"--thresholds", "--mode", "--filter", "--peak", "--format"},
         printCodes},
        {"line",
         "",
         "the EEPROM code line (twelve codes, 00 00 00, filter, peak)",
         {"--thresholds", "--mode", "--filter", "--peak"},
         printLine},
        {"source",
         "",
         "the thirteen source lines for the firmware's compiler",
         {"--thresholds", "--mode", "--filter", "--peak", "--output"},
         writeSource},
        {"hex",
         "",
         "the five-line HEX block to paste over the firmware's EEPROM records (a header line "
         "in windows-1251, three data records, the end record)",
         {"--thresholds", "--mode", "--filter", "--peak", "--output"},
         writeHex},
        {"patch",
         "FIRMWARE.hex",
         "writes the configuration into the firmware's Intel HEX file: the {range size} bytes "
         "at {range}, each EEPROM byte followed by 00; every other record stays as it was, "
         "line endings included; --output may name FIRMWARE.hex itself",
         {"--thresholds", "--mode", "--filter", "--peak", "--output", "--backup", "--suffix"},
         patchFirmware},
        {"read",
         "FIRMWARE.hex",
         "prints the configuration at {range} (LED, code, code text and threshold as codes "
         "prints them; filter; peak time), then the options that make patch write it again; "
         "--mode sets the unit of the thresholds; the peak time is the byte times {peak step} ms",
         {"--mode", "--format"},
         readFirmware},
        {"diff",
         "A.hex B.hex",
         "compares the configurations of two firmware files: a line for each LED whose code "
         "differs, with the value at which each code really switches in the unit of --mode, a "
         "line for the filter and one for the peak byte when they differ, and a line when the "
         "programs differ outside {range}; nothing when both are the same; - is standard input",
         {"--mode", "--format"},
         diffFirmwares,
         "0 the configurations are equal, 1 they differ (the programs outside {range} do not "
         "count), 2 trouble: bad options, a file that cannot be read, is no sound Intel HEX text "
         "or holds no whole configuration, or output that could not be written",
         2},
        {"check",
         "FILE",
         "validates an Intel HEX file or a saved HEX block (its header line is skipped) and "
         "names the line and the fault",
         {"--format"},
         checkHexFile},
    };
    return commands;
}

std::size_t CommandSpec::argumentCount() const {
    if (argument.empty()) {
        return 0;
    }
    return 1 + static_cast<std::size_t>(std::count(argument.begin(), argument.end(), ' '));
}

const CommandSpec* findCommand(std::string_view name) {
    const std::vector<CommandSpec>& commands = commandSpecs();
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CommandSpec& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

}  // namespace korvix::cli
