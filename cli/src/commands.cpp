#include "cli/commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <new>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/command_steps.h"
#include "cli/command_table.h"
#include "cli/help.h"
#include "files/files.h"
#include "firmware/text_file.h"
#include "firmware/texts.h"
#include "firmware_commands.h"
#include "json_output.h"
#include "korvix/version.h"
#include "terminal_text.h"

namespace korvix::cli {

int printCodes(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const bool json = wantsJson(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    warnAboutHighCodes(settings, err);
    if (json) {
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
    out << eepromLine(settings) << '\n';
    return 0;
}

int writeSource(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    warnAboutHighCodes(settings, err);
    return writeResult(line, textFileBytes(sourceLines(settings, entries.thresholds)), out, err);
}

int writeHex(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const Entries entries = readEntries(line);
    const FirmwareSettings settings = firmwareSettings(entries);
    // The block is built only from an EEPROM image, so a code above FF is refused here.
    const EepromImage image = requireEepromImage(settings);
    warnAboutHighCodes(settings, err);
    return writeResult(line, textFileBytes(hexBlockLines(image)), out, err);
}

namespace {

// "codes, line, ... or check": every command's name, for a message.
std::string commandNames() {
    std::string names;
    const std::vector<CommandSpec>& commands = commandSpecs();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        names += (i == 0                     ? ""
                  : i + 1 == commands.size() ? " or "
                                             : ", ") +
                 std::string(commands[i].name);
    }
    return names;
}

// Runs the command the words name; a command's own status for output that
// could not be written goes to outputFailureStatus.
int runCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
               int& outputFailureStatus) {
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
        throw UsageError("no command given (" + commandNames() + "; see --help)");
    }
    if (command == nullptr) {
        throw UsageError("unknown command '" + line.command + "' (see --help)");
    }
    requireUsage(line, command->options, command->argumentCount());
    outputFailureStatus = command->outputFailureStatus;
    return command->run(line, out, err);
}

// Why standard output took no more bytes.
std::string outputFailure(const std::ostream& out) {
    const auto* output = dynamic_cast<const StandardOutput*>(out.rdbuf());
    if (output == nullptr || !output->error()) {
        return "the write failed";
    }
    // Standard output was closed when the tool started (main opened it for reading).
    return output->error() == std::errc::bad_file_descriptor ? "it is closed"
                                                             : output->error().message();
}

}  // namespace

StandardOutput::StandardOutput(std::FILE* stream)
    : m_stream(stream), m_terminal(TerminalText::of(stream)) {
#ifdef _WIN32
    // The saved texts carry their own CR LF; the console must not add another CR.
    ::_setmode(::_fileno(stream), _O_BINARY);
#endif
    if (stream == stdout) {
        // Flushed as a file is, a terminal too: the output comes whole at the end.
        std::setvbuf(stdout, nullptr, _IOFBF, 1u << 16u);
    }
}

StandardOutput::~StandardOutput() = default;

void StandardOutput::fail() {
    if (!m_error) {
        m_error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
    }
}

namespace {

// How many bytes at the end of a UTF-8 text start a character that is not whole yet.
std::size_t unfinishedCharacter(std::string_view text) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0u) != 0x80u) {
            const std::size_t length = byte >= 0xF0u   ? 4
                                       : byte >= 0xE0u ? 3
                                       : byte >= 0xC0u ? 2
                                                       : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

}  // namespace

bool StandardOutput::put(const char* text, std::size_t count) {
    if (m_error) {
        return false;
    }
    errno = 0;
    bool written = false;
    if (m_terminal) {
        // A character split between two writes is converted once it is whole.
        m_pending.append(text, count);
        const std::size_t whole = m_pending.size() - unfinishedCharacter(m_pending);
        written =
            m_terminal->write(std::string_view(m_pending).substr(0, whole), TextEncoding::Utf8);
        m_pending.erase(0, whole);
    } else {
        written = std::fwrite(text, 1, count, m_stream) == count && std::ferror(m_stream) == 0;
    }
    if (!written) {
        fail();
        return false;
    }
    return true;
}

void StandardOutput::putSavedText(std::string_view windows1251) {
    if (!m_terminal) {
        put(windows1251.data(), windows1251.size());
        return;
    }
    if (m_error) {
        return;
    }
    errno = 0;
    if (!m_terminal->write(windows1251, TextEncoding::Windows1251)) {
        fail();
    }
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char character = traits_type::to_char_type(c);
    return put(&character, 1) ? c : traits_type::eof();
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize count) {
    return put(text, static_cast<std::size_t>(count)) ? count : 0;
}

int StandardOutput::sync() {
    if (m_error) {
        return -1;
    }
    errno = 0;
    if (std::fflush(m_stream) != 0 || std::ferror(m_stream) != 0) {
        fail();
        return -1;
    }
    return 0;
}

void writeSavedText(std::ostream& out, std::string_view windows1251) {
    if (auto* output = dynamic_cast<StandardOutput*>(out.rdbuf())) {
        out.flush();
        output->putSavedText(windows1251);
        if (output->error()) {
            out.setstate(std::ios::badbit);
        }
        return;
    }
    out.write(windows1251.data(), static_cast<std::streamsize>(windows1251.size()));
}

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    int status = 0;
    int outputFailureStatus = 1;
    try {
        status = runCommand(words, out, err, outputFailureStatus);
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
        status = status == 0 ? outputFailureStatus : std::max(status, outputFailureStatus);
    }
    return status;
}

}  // namespace korvix::cli
