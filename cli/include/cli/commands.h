#pragma once

#include <ostream>
#include <streambuf>
#include <string>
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

// The tool's standard output: the C library's stream, fully buffered as a
// file is, keeping the reason of the first failure that fwrite, fflush or
// ferror report (a full disk, a closed output, a reader gone) and dropping
// what comes after it.
class StandardOutput : public std::streambuf {
public:
    StandardOutput();
    // The first failure, or none.
    std::error_code error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool put(const char* text, std::size_t count);
    void fail();

    std::error_code m_error;
};

// Runs the tool on the words after the program name. Exit status: 0 done,
// 1 the result could not be written, 2 bad input (nothing written).
int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace korvix::cli
