/*
 * Turns a FileError and the name the user gave into the text of one message, without the program
 * name. A lone dash is replaced by the stream it stands for, input or output by direction, and
 * other names pass through printableName. The commands throw the result as a UsageError or print
 * it after the program's name.
 */
#include "file_messages.h"

#include "files/file_texts.h"

namespace korvix::cli {

std::string inputName(const std::filesystem::path& file) {
    return file == "-" ? "standard input" : printableName(file);
}

std::string outputName(const std::filesystem::path& file) {
    return file == "-" ? "standard output" : printableName(file);
}

std::string readFailureText(const std::filesystem::path& file, const FileError& error) {
    switch (error.problem) {
        case FileProblem::EmptyName:
            return "an empty file name: name the firmware file, or - for standard input";
        case FileProblem::TooLarge:
            // Not a failure to read: the file is no firmware.
            return inputName(file) + ": " + readReason(error).english();
        default:
            return "cannot read " + inputName(file) + ": " + readReason(error).english();
    }
}

std::string writeFailureText(const std::filesystem::path& file, const FileError& error) {
    // Tested first because there is no name to put into the texts below.
    if (error.problem == FileProblem::EmptyName) {
        return "--output: an empty file name: name the file, or - for standard output";
    }
    // A backup that could not be made is named: the file itself was not written.
    std::string text = error.backup.empty() ? "cannot write " + outputName(file)
                                            : "cannot back up " + outputName(file) + " as " +
                                                  printableName(error.backup);
    text += ": " + writeReason(error).english();
    // An empty note adds nothing, so the line does not end in a pair of empty parentheses.
    if (const ScreenText note = leftBehindNote(error); !note.empty()) {
        text += " (" + note.english() + ")";
    }
    return text;
}

}  // namespace korvix::cli
