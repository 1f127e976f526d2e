#pragma once

#include <cstdio>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/arguments.h"

namespace korvix::cli {

// The commands that calculate from the options: codes, line, source and hex.
// Each returns the exit status or throws UsageError for bad input.
int printCodes(const CommandLine& line, std::ostream& out, std::ostream& err);
int printLine(const CommandLine& line, std::ostream& out, std::ostream& err);
int writeSource(const CommandLine& line, std::ostream& out, std::ostream& err);
int writeHex(const CommandLine& line, std::ostream& out, std::ostream& err);

class TerminalText;

// The tool's standard output (or standard error): the C library's stream,
// standard output fully buffered as a file is, keeping the reason of the
// first failure that fwrite, fflush or ferror report (a full disk, a closed
// output, a reader gone) and dropping what comes after it. The tool's texts
// are UTF-8; to a terminal they are written in its encoding, to a file or a
// pipe byte for byte.
class StandardOutput : public std::streambuf {
public:
    explicit StandardOutput(std::FILE* stream = stdout);
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;
    // The first failure, or none.
    std::error_code error() const { return m_error; }
    // The text of a saved file, in windows-1251.
    void putSavedText(std::string_view windows1251);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool put(const char* text, std::size_t count);
    void fail();

    std::FILE* m_stream;
    std::unique_ptr<TerminalText> m_terminal;
    // The start of a UTF-8 character whose other bytes are still to come.
    std::string m_pending;
    std::error_code m_error;
};

// Writes the bytes of a saved file: to a terminal as text in its encoding,
// anywhere else exactly as the file holds them.
void writeSavedText(std::ostream& out, std::string_view windows1251);

// Runs the tool on the words after the program name. Exit status: 0 done,
// 1 the result could not be written, 2 bad input (nothing written).
int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
