/*
 * Runs one call of the tool, from its words to an exit status. The words are parsed, help and
 * version are answered directly, and otherwise the command found by name is run. The commands here
 * share one path: read the entries, derive the firmware settings from them, warn on the error
 * stream, then write the result. Bad input is thrown as UsageError from any depth and becomes a
 * message and a status only in runTool.
 */
#include "commands.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "calc/calculator.h"
#include "calc/version.h"
#include "cli/command_table.h"
#include "cli/firmware_commands.h"
#include "cli/help.h"
#include "cli/json_output.h"
#include "output/files.h"
#include "output/text_file.h"

namespace korvix::cli {
namespace {

// The window's texts of an accepted configuration.
Outputs windowTexts(const Entries& entries, const FirmwareSettings& settings) {
    // Takes the settings the caller has already derived, so the texts and the warnings rest on the
    // same codes.
    return outputsOf(settings, entries.thresholds, modeFactor(entries));
}

}  // namespace

int printCodes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const bool json = wantsJson(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    warnAboutHighCodes(settings, err);
    if (json) {
        // Both bytes are dereferenced without a test, so this relies on accepted entries having a
        // filter byte and a peak byte.
        out << configurationJson(
            {entries.mode, settings.codes, entries.filter, *settings.filterByte, entries.peakTime,
             *settings.peakByte, std::nullopt},
            false);
    } else {
        writeCodeLines(settings.codes, modeFactor(entries), out);
    }
    return 0;
}

int printLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    warnAboutHighCodes(settings, err);
    out << windowTexts(entries, settings).eepromLine << '\n';
    return 0;
}

int writeSource(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    warnAboutHighCodes(settings, err);
    // The status is that of writeResult, since writing the result can fail after the input was
    // accepted.
    return writeResult(line, textFileBytes(windowTexts(entries, settings).sourceLines), out, err);
}

int writeHex(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    // The block is built only from an EEPROM image, so a code above FF is refused here.
    requireEepromImage(settings);
    // Warnings wait until the image check has passed, so a refused configuration brings its error
    // without warnings ahead of it.
    warnAboutHighCodes(settings, err);
    return writeResult(line, textFileBytes(windowTexts(entries, settings).hexBlock), out, err);
}

namespace {

int runCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const CommandLine line = parseCommandLine(words);
    // Null for an unknown name; the lookup comes early because help needs it too.
    const CommandSpec* command = findCommand(line.command);
    // Help is answered before the usage checks, so a known command with missing arguments still
    // gets its help text, and an unknown one gets the general help.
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
    // Tested before the failed lookup below, so a call without a command gets the list of commands
    // instead of an unknown empty name.
    if (line.command.empty()) {
        throw UsageError(
            "no command given (codes, line, source, hex, patch, read or check; see --help)");
    }
    if (command == nullptr) {
        throw UsageError("unknown command '" + line.command + "' (see --help)");
    }
    // The command may be dereferenced only after the null check above. A command that names an
    // argument takes exactly one, any other none.
    requireUsage(line, command->options, command->argument.empty() ? 0 : 1);
    return command->run(line, out, err);
}

// Why standard output took no more bytes.
std::string outputFailure(const std::ostream& out) {
    // The cause is known only when the stream writes through StandardOutputBuffer; with any other
    // buffer, or with no error recorded, the general text is used.
    const auto* buffer = dynamic_cast<const StandardOutputBuffer*>(out.rdbuf());
    if (buffer == nullptr || !buffer->error()) {
        return "the write failed";
    }
    return buffer->error() == closedStreamError() ? "it is closed" : buffer->error().message();
}

}  // namespace

// Only UsageError and exhausted memory are turned into a status here; other exceptions pass on to
// the caller.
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
        // An earlier failure keeps its status: 0 becomes 1, but 2 stays 2 even when the flush
        // fails as well.
        status = status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace korvix::cli
