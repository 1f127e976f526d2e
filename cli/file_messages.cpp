/*
 * Turns a FileError into the text shown to the user, with one function for failed reads and one
 * for failed writes. Each picks its wording by the kind of problem and falls back to the system's
 * own message for kinds it does not list. The texts carry neither the program's name nor a line
 * end.
 */
#include "cli/file_messages.h"

namespace korvix::cli {
namespace {

// Rounds up, so a file one byte over a whole number of MiB is not shown as that number: 1048576
// bytes give 1 MiB, 1048577 give 2 MiB.
std::string mebibytes(std::uintmax_t bytes) {
    return std::to_string((bytes + (1u << 20u) - 1) >> 20u) + " MiB";
}

// Rounds up as well: 1500 ms become 2499 / 1000 = 2 s, and a wait of 1 ms reads as 1 s instead of
// 0 s.
std::string seconds(std::chrono::milliseconds wait) {
    return std::to_string((wait.count() + 999) / 1000) + " s";
}

std::string systemReason(const FileError& error) {
    // Words a closed stream the same way as runTool does for standard output.
    if (error.system == closedStreamError()) {
        return "it is closed";
    }
    return error.system.message();
}

}  // namespace

std::string inputName(const std::filesystem::path& file) {
    // Only the bare "-" means the stream; "./-" is a different path and names a file called "-".
    return file == "-" ? "standard input" : printableName(file);
}

std::string outputName(const std::filesystem::path& file) {
    return file == "-" ? "standard output" : printableName(file);
}

std::string readFailureText(const std::filesystem::path& file, const FileError& error) {
    const std::string name = inputName(file);
    switch (error.problem) {
        case FileProblem::EmptyName:
            return "an empty file name: name the firmware file, or - for standard input";
        case FileProblem::TooLarge:
            // A size of 0 means that no size was recorded, so the text then gives the limit as a
            // lower bound.
            return name + ": not a firmware file: " +
                   (error.size > 0 ? mebibytes(error.size)
                                   : "more than " + mebibytes(kLargestFirmwareFile)) +
                   " (a firmware's HEX file is far below " + mebibytes(kLargestFirmwareFile) + ")";
        case FileProblem::Folder:
            return "cannot read " + name + ": it is a folder";
        case FileProblem::NotAFile:
            return "cannot read " + name +
                   ": it is a device or socket, not a file (a firmware is read from a file, a "
                   "pipe or standard input)";
        case FileProblem::OutOfMemory:
            return "cannot read " + name + ": not enough memory";
        case FileProblem::InUse:
            return "cannot read " + name +
                   ": another program has it open and lets no other program read it";
        case FileProblem::NoData:
            return "cannot read " + name + ": nothing came through the FIFO for " +
                   seconds(error.waited) + " (no program writes to it)";
        // Kinds without their own text land here, so a new FileProblem still gives a message,
        // though only as good as its system error.
        default:
            return "cannot read " + name + ": " + systemReason(error);
    }
}

std::string writeFailureText(const std::filesystem::path& file, const FileError& error) {
    // Shared by every case except the empty name, which has nothing to print and names the option
    // instead.
    const std::string head = "cannot write " + outputName(file) + ": ";
    switch (error.problem) {
        case FileProblem::EmptyName:
            return "--output: an empty file name: name the file, or - for standard output";
        case FileProblem::Folder:
            return head + "it is a folder";
        case FileProblem::ReadOnlyFile:
            return head + "the file is write-protected; it stays as it was";
        case FileProblem::FolderNotWritable:
            // What error.path holds depends on the problem: here the folder, for a dangling link
            // its missing target, and after a partial rewrite the file with the complete new
            // content.
            return head + "the folder " + printableName(error.path) +
                   " does not allow new files, and the new content is written there first; "
                   "nothing was changed";
        case FileProblem::DanglingLink:
            return head + "it is a symbolic link to " + printableName(error.path) +
                   ", which does not exist";
        case FileProblem::NoReader:
            return head + "no program read from the FIFO for " + seconds(error.waited);
        case FileProblem::PartlyWritten:
            // Names both the cause and the place of the full content, because the target itself no
            // longer holds either version whole.
            return head + "it was rewritten only in part (" + error.system.message() +
                   "); its complete new content is in " + printableName(error.path);
        case FileProblem::InUse:
            return head +
                   "another program has it open and lets no other program write it; it "
                   "stays as it was";
        default:
            return head + systemReason(error);
    }
}

}  // namespace korvix::cli
