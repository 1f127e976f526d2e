#include "cli/commands.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "cli/command_table.h"
#include "cli/help.h"
#include "firmware/files.h"
#include "firmware/text_file.h"
#include "firmware/texts.h"
#include "firmware_commands.h"
#include "json_output.h"
#include "korvix/version.h"

namespace korvix::cli {

int printCodes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Configuration configuration = readConfiguration(line);
    const bool json = wantsJson(line);
    const FirmwareSettings settings = firmwareSettings(configuration);
    warnAboutHighCodes(settings, err);
    if (json) {
        out << configurationJson(
            {configuration.mode, settings.codes, configuration.filter, *settings.filterByte,
             configuration.peakTime, *settings.peakByte, std::nullopt},
            false);
    } else {
        writeCodeLines(settings.codes, modeFactor(configuration), out);
    }
    return 0;
}

int printLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Configuration configuration = readConfiguration(line);
    const FirmwareSettings settings = firmwareSettings(configuration);
    warnAboutHighCodes(settings, err);
    out << eepromLine(settings) << '\n';
    return 0;
}

int writeSource(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Configuration configuration = readConfiguration(line);
    const FirmwareSettings settings = firmwareSettings(configuration);
    warnAboutHighCodes(settings, err);
    return writeResult(line, textFileBytes(sourceLines(settings, configuration.thresholds)), out,
                       err);
}

int writeHex(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Configuration configuration = readConfiguration(line);
    const FirmwareSettings settings = firmwareSettings(configuration);
    // The block is built only from an EEPROM image, so a code above FF is refused here.
    const EepromImage image = requireEepromImage(settings);
    warnAboutHighCodes(settings, err);
    return writeResult(line, textFileBytes(hexBlockLines(image)), out, err);
}

namespace {

int runCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const CommandLine line = parseCommandLine(words);
    const CommandSpec* command = findCommand(line.command);
    if (line.help) {
        // "COMMAND --help" tells about that command; otherwise the whole tool.
        out << (command != nullptr ? commandHelpText(*command) : helpText());
        return 0;
    }
    if (line.version) {
        // --version stands alone, as every command takes only its own words.
        if (!line.command.empty() || !line.arguments.empty() || !line.options.empty()) {
            throw UsageError("--version takes no other words (see --help)");
        }
        out << kProgramName << ' ' << kVersion << '\n';
        return 0;
    }
    if (line.command.empty()) {
        throw UsageError(
            "no command given (codes, line, source, hex, patch, read or check; see --help)");
    }
    if (command == nullptr) {
        throw UsageError("unknown command '" + line.command + "' (see --help)");
    }
    requireUsage(line, command->options, command->argument.empty() ? 0 : 1);
    return command->run(line, out, err);
}

// Why standard output took no more bytes.
std::string outputFailure(const std::ostream& out) {
    const auto* buffer = dynamic_cast<const StandardOutputBuffer*>(out.rdbuf());
    if (buffer == nullptr || !buffer->error()) {
        return "the write failed";
    }
    return buffer->error() == closedStreamError() ? "it is closed" : buffer->error().message();
}

}  // namespace

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    int status = 0;
    try {
        status = runCommand(words, out, err);
    } catch (const UsageError& error) {
        err << kProgramName << ": " << error.what() << '\n';
        status = 2;
    } catch (const std::bad_alloc&) {
        err << kProgramName << ": not enough memory for this input\n";
        status = 2;
    }
    // Output lost on a full disk or a closed standard output is a failure too.
    if (!out.flush()) {
        err << kProgramName << ": cannot write standard output: " << outputFailure(out) << '\n';
        status = status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace korvix::cli
