#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

#include "files/files.h"

// What reading, writing and both systems' calls share and no system does: the
// faults as values, the folder of a name, and waiting with a deadline.
namespace korvix {

namespace platform {
enum class FileHandle : std::intptr_t;
}

namespace fs = std::filesystem;

inline FileError problem(FileProblem kind) {
    FileError fault;
    fault.problem = kind;
    return fault;
}

inline FileError systemError(std::error_code error) {
    FileError fault = problem(FileProblem::System);
    fault.system = error;
    return fault;
}

// Another writer kept the file for the whole wait.
inline FileError busy(std::chrono::milliseconds waited) {
    FileError fault = problem(FileProblem::Busy);
    fault.waited = waited;
    return fault;
}

// The folder of a name ("" when it has none), and a folder as the system
// and the user can find it ("." for the current one).
inline fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path();
}
inline fs::path folderOrCurrent(const fs::path& folder) {
    return folder.empty() ? fs::path(".") : folder;
}

// A fault about a folder, named as the user can find it.
inline FileError folderFault(FileProblem kind, const fs::path& folder) {
    FileError fault = problem(kind);
    fault.path = folderOrCurrent(folder);
    return fault;
}

// Tries again after each pause until the try gives an answer or the wait is
// over: the answer, or none.
template <typename Try>
auto retryFor(std::chrono::milliseconds wait, std::chrono::milliseconds pause, const Try& attempt)
    -> decltype(attempt()) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (auto answer = attempt()) {
            return answer;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return {};
        }
        std::this_thread::sleep_for(pause);
    }
}

// What a name alone tells: "" and a name ending with a separator name no file
// that can be read or written; "-", standard input or output, is a name.
FileError nameFault(const fs::path& name);

// The whole content of a held regular file, read from its first byte.
FileReading readFromStart(platform::FileHandle file, const ReadLimits& limits);

}  // namespace korvix
