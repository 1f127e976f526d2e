#pragma once

#include <filesystem>
#include <string>

#include "files/files.h"

namespace korvix::cli {

// A file name as korvix-config's messages show it, on one line: "-" is
// standard input where a file is read and standard output where one is written.
std::string inputName(const std::filesystem::path& file);
std::string outputName(const std::filesystem::path& file);

// The line (without the program name) for a file that could not be read or written.
std::string readFailureText(const std::filesystem::path& file, const FileError& error);
std::string writeFailureText(const std::filesystem::path& file, const FileError& error);

}  // namespace korvix::cli
