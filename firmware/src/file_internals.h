#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "firmware/files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

// What a name alone tells: "" and a name ending with a separator name no file
// that can be read or written; "-", standard input or output, is a name.
inline FileError nameFault(const std::filesystem::path& name) {
    if (name.empty()) {
        return problem(FileProblem::EmptyName);
    }
    if (name != "-" && endsWithSeparator(name)) {
        return problem(FileProblem::FolderName);
    }
    return {};
}

// Another writer of this program kept the file for the whole wait.
inline FileError busy(std::chrono::milliseconds waited) {
    FileError fault = problem(FileProblem::Busy);
    fault.waited = waited;
    return fault;
}

// The input of an open descriptor: a regular file up to the limit, a FIFO
// (named) or standard input of any kind (not named).
FileError readOpen(int descriptor, const ReadLimits& limits, bool named, std::string& bytes);

// The whole content of a held regular file, read from its first byte.
FileReading readFromStart(int descriptor, const ReadLimits& limits);

// Writes every byte, going on after interrupted and partial writes; the
// system's error when a write fails.
std::error_code writeAll(int descriptor, std::string_view bytes);

// Flushes what was written to the disk itself.
std::error_code flushToDisk(int descriptor);

// A fixed-length name for the copy beside a target, so that a target name of
// any allowed length still has its copy; hidden, so that a file manager does
// not show it while it exists.
inline std::filesystem::path temporaryName(const std::filesystem::path& folder) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::string name = ".korvix-";
    for (int i = 0; i < 8; ++i) {
        name += kLetters[entropy() % (sizeof kLetters - 1)];
    }
    name += ".tmp";
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

inline std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path();
}

#ifndef _WIN32

// Where a name leads: the file at the end of its symbolic links.
struct Destination {
    std::filesystem::path path;
    bool exists = false;
    struct stat status {};
    // One of the program's own open files (/dev/stdout, /dev/fd/1, /proc/self/fd/1).
    bool openFile = false;
};

inline FileIdentity identityOf(const struct stat& status) {
    return {static_cast<std::uintmax_t>(status.st_dev), static_cast<std::uintmax_t>(status.st_ino),
            static_cast<std::uintmax_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

// Whether the open file is still as it was held, and the name still leads to it.
bool stillTheSame(int descriptor, const std::filesystem::path& name, const FileIdentity& held);

// Puts a complete, flushed copy of the bytes in place of the regular file
// the destination names, keeping mode, owner, group, extended attributes
// (the access list among them) and links; the original is the held file's
// descriptor, and the name is still checked against the held identity just
// before the copy takes its place. A destination that does not exist is made,
// unless another program made it meanwhile.
FileError replaceRegularFile(const Destination& destination, std::string_view bytes,
                             int original = -1, const FileIdentity* held = nullptr,
                             const std::filesystem::path& heldName = {});

#else

// Why the C library's open of the name just failed, a folder and a file that
// another program holds open against readers named as such.
FileError openFailure(const std::filesystem::path& name);

#endif

}  // namespace korvix::file_internals
