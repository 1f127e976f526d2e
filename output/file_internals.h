#pragma once

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "output/files.h"

// What reading and writing files share inside the file module, on POSIX
// systems and on Windows alike.
namespace korvix::file_internals {

// The error the last failed system call left.
inline std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

inline FileError systemError(std::error_code error) {
    FileError fault;
    fault.problem = FileProblem::System;
    fault.system = error;
    return fault;
}

inline FileError problem(FileProblem kind) {
    FileError fault;
    fault.problem = kind;
    return fault;
}

// "folder/" names a folder, never a file.
inline bool endsWithSeparator(const std::filesystem::path& name) {
    const auto& text = name.native();
#ifdef _WIN32
    return !text.empty() && (text.back() == L'/' || text.back() == L'\\');
#else
    return !text.empty() && text.back() == '/';
#endif
}

// Writes every byte, going on after interrupted and partial writes; the
// system's error when a write fails.
std::error_code writeAll(int descriptor, std::string_view bytes);

// Flushes what was written to the disk itself.
std::error_code flushToDisk(int descriptor);

// Whether standard input (0), output (1) or error (2) was closed when the program started.
bool standardStreamClosed(int descriptor);

}  // namespace korvix::file_internals
