#include "file_messages.h"

namespace korvix::cli {
namespace {

std::string mebibytes(std::uintmax_t bytes) {
    return std::to_string(wholeMebibytes(bytes)) + " MiB";
}

std::string seconds(std::chrono::milliseconds wait) {
    return std::to_string(wholeSeconds(wait)) + " s";
}

std::string systemReason(const FileError& error) {
    // A standard stream that was closed when the tool started.
    if (error.system == std::errc::bad_file_descriptor) {
        return "it is closed";
    }
    return error.system.message();
}

}  // namespace

std::string inputName(const std::filesystem::path& file) {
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
            return name + ": not a firmware file: " +
                   (error.size > 0 ? mebibytes(error.size)
                                   : "more than " + mebibytes(kLargestFirmwareFile)) +
                   " (a firmware's HEX file is far below " + mebibytes(kLargestFirmwareFile) + ")";
        case FileProblem::Folder:
            return "cannot read " + name + ": it is a folder";
        case FileProblem::FolderName:
            return "cannot read " + name + ": a name ending in \"/\" names a folder";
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
        case FileProblem::TooSlow:
            return "cannot read " + name + ": the FIFO's input did not end within " +
                   seconds(error.waited);
        default:
            return "cannot read " + name + ": " + systemReason(error);
    }
}

namespace {

std::string writeReason(const FileError& error) {
    switch (error.problem) {
        case FileProblem::Folder:
            return "it is a folder";
        case FileProblem::FolderName:
            return "a name ending in \"/\" names a folder";
        case FileProblem::Busy:
            return "another program kept writing it for " + seconds(error.waited) +
                   "; nothing was changed";
        case FileProblem::ChangedSinceRead:
            return "another program changed or made the file since it was read; nothing was "
                   "written";
        case FileProblem::ReadOnlyFile:
            return "the file is write-protected; it stays as it was";
        case FileProblem::FolderNotWritable:
            return "the folder " + printableName(error.path) +
                   " does not allow new files, and the new content is written there first; "
                   "nothing was changed";
        case FileProblem::DanglingLink:
            return "it is a symbolic link to " + printableName(error.path) +
                   ", which does not exist";
        case FileProblem::NoReader:
            return "no program read from the FIFO for " + seconds(error.waited);
        case FileProblem::PartlyWritten:
            return "it was rewritten only in part (" + error.system.message() +
                   "); its complete new content is in " + printableName(error.path);
        case FileProblem::InUse:
            return "another program has it open and lets no other program write it; it "
                   "stays as it was";
        case FileProblem::AppendOnlyFolder:
            return "the folder " + printableName(error.path) +
                   " is append-only: a copy made there to replace the file could never be "
                   "removed; nothing was written";
        case FileProblem::DeviceName:
            return "it is the name of a device, not a file; nothing was written";
        default:
            return systemReason(error);
    }
}

}  // namespace

std::string writeFailureText(const std::filesystem::path& file, const FileError& error) {
    if (error.problem == FileProblem::EmptyName) {
        return "--output: an empty file name: name the file, or - for standard output";
    }
    std::string text = "cannot write " + outputName(file) + ": " + writeReason(error);
    if (!error.leftBehind.empty()) {
        text += " (the copy " + printableName(error.leftBehind) +
                " could not be removed: the folder does not allow that)";
    }
    return text;
}

}  // namespace korvix::cli
