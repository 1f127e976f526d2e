/*
 * Turns a FileError into the sentence a user reads about a failed read or write. Each reason
 * function looks at the problem first; one without a sentence of its own is told by its system
 * error code, through a helper that both share. The sentences are templates filled from the
 * error's own fields, so whoever reports a problem must also set the path, wait or size that its
 * sentence shows. Nothing is kept between calls. The note about a leftover copy is separate from
 * the reason and has to be asked for as well.
 */
#include "files/file_texts.h"

#include <cerrno>
#include <system_error>

namespace korvix {
namespace {

// What the system's fault was about: some reasons read differently in another
// language for a read and a write.
enum class Access { Reading, Writing, Either };

// The system's reason. The common ones are worded as the C library words them,
// so the tool says what it always said and the window can translate them;
// others are shown as the system words them.
ScreenText systemReason(std::error_code error, Access access) {
    // Maps a system code to its portable equivalent where the standard library knows one, so one
    // set of errno cases serves each system: Windows error 5, access denied, arrives here as
    // EACCES.
    const std::error_condition condition = error.default_error_condition();
    // The cases below are errno numbers, which hold only in the generic category. A code without
    // an equivalent keeps its own category, where the same number can mean something else.
    if (condition.category() == std::generic_category()) {
        switch (condition.value()) {
            case EACCES:
                // The English is the same in all three branches; only the third argument differs,
                // which keeps the entries for reading and writing apart for translation.
                return access == Access::Reading
                           ? KORVIX_TR3("Files", "Permission denied", "reading")
                       : access == Access::Writing
                           ? KORVIX_TR3("Files", "Permission denied", "writing")
                           : KORVIX_TR("Files", "Permission denied");
            case EPERM:
                return access == Access::Reading
                           ? KORVIX_TR3("Files", "Operation not permitted", "reading")
                       : access == Access::Writing
                           ? KORVIX_TR3("Files", "Operation not permitted", "writing")
                           : KORVIX_TR("Files", "Operation not permitted");
            case ENOENT:
                // Only reading has an entry of its own here; Writing and Either share the plain
                // one.
                return access == Access::Reading
                           ? KORVIX_TR3("Files", "No such file or directory", "reading")
                           : KORVIX_TR("Files", "No such file or directory");
            case ENOTDIR:
                return access == Access::Reading ? KORVIX_TR3("Files", "Not a directory", "reading")
                                                 : KORVIX_TR("Files", "Not a directory");
            case ENOSPC:
                return KORVIX_TR("Files", "No space left on device");
            // A write past the process's file size limit gets as far as this reason only while
            // SIGXFSZ is ignored, which failWritesAtFileSizeLimit arranges if the signal had its
            // default action. That default ends the program instead.
            case EFBIG:
                return KORVIX_TR("Files", "File too large");
            case EROFS:
                return KORVIX_TR("Files", "Read-only file system");
            case EISDIR:
                return access == Access::Reading ? KORVIX_TR3("Files", "Is a directory", "reading")
                                                 : KORVIX_TR("Files", "Is a directory");
            case EBADF:
                // A standard stream that was closed when the tool started.
                return KORVIX_TR("Files", "it is closed");
            default:
                break;
        }
    }
    // Reached by codes outside the generic category and by generic ones without a case. The
    // message is asked of the original error, not of the condition, so a code without an
    // equivalent keeps its system's wording.
    return ScreenText::value(error.message());
}

}  // namespace

// Control characters come out as escapes, so a line break in a name shows as \n and cannot split
// the message. A backslash in the name is not doubled, so the result is for reading and cannot be
// turned back into the name.
ScreenText nameText(const std::filesystem::path& file) {
    return ScreenText::value(printableName(file));
}

ScreenText secondsText(std::chrono::milliseconds wait) {
    return KORVIX_TR("Files", "%1 s").arg(wholeSeconds(wait));
}

ScreenText mebibytesText(std::uintmax_t bytes) {
    return KORVIX_TR("Files", "%1 MiB").arg(wholeMebibytes(bytes));
}

ScreenText readReason(const FileError& error) {
    switch (error.problem) {
        case FileProblem::EmptyName:
            return KORVIX_TR("Files", "the file name is empty");
        case FileProblem::Folder:
            return KORVIX_TR3("Files", "it is a folder", "reading");
        case FileProblem::FolderName:
            return KORVIX_TR("Files", "a name ending in \"/\" names a folder");
        case FileProblem::NotAFile:
            return KORVIX_TR("Files",
                             "it is a device or socket, not a file (a firmware is read from a "
                             "file, a pipe or standard input)");
        case FileProblem::TooLarge:
            // A size of 0 means that no size is known, and the limit stands in for it as "more
            // than" so many MiB. That inner text has its own %1 filled before it goes into the
            // outer one, whose %2 is the limit again.
            return KORVIX_TR("Files",
                             "not a firmware file: %1 (a firmware's HEX file is far below %2)")
                .arg(error.size > 0 ? mebibytesText(error.size)
                                    : KORVIX_TR("Files", "more than %1")
                                          .arg(mebibytesText(kLargestFirmwareFile)))
                .arg(mebibytesText(kLargestFirmwareFile));
        case FileProblem::OutOfMemory:
            return KORVIX_TR("Files", "not enough memory");
        case FileProblem::NoData:
            return KORVIX_TR("Files",
                             "nothing came through the FIFO for %1 (no program writes to it)")
                .arg(secondsText(error.waited));
        case FileProblem::InUse:
            return KORVIX_TR("Files",
                             "another program has it open and lets no other program read it");
        case FileProblem::TooSlow:
            return KORVIX_TR("Files", "the FIFO's input did not end within %1")
                .arg(secondsText(error.waited));
        default:
            return systemReason(error.system, Access::Reading);
    }
}

// Many of these sentences also say what became of the target, such as "nothing was changed". A
// problem may therefore be reported only from a step where that is still true.
ScreenText writeReason(const FileError& error) {
    switch (error.problem) {
        case FileProblem::EmptyName:
            return KORVIX_TR("Files", "the file name is empty");
        case FileProblem::Folder:
            return KORVIX_TR3("Files", "it is a folder", "writing");
        case FileProblem::FolderName:
            return KORVIX_TR("Files", "a name ending in \"/\" names a folder");
        case FileProblem::Busy:
            return KORVIX_TR("Files", "another program kept writing it for %1; nothing was changed")
                .arg(secondsText(error.waited));
        case FileProblem::NameKeptChanging:
            return KORVIX_TR("Files",
                             "another program kept putting other files under its name; nothing "
                             "was written");
        case FileProblem::ChangedSinceRead:
            return KORVIX_TR("Files",
                             "another program changed or made the file since it was read; "
                             "nothing was written");
        case FileProblem::ReadOnlyFile:
            return KORVIX_TR("Files", "the file is write-protected; it stays as it was");
        case FileProblem::FolderNotWritable:
            // Said of a new name and of an existing file alike: nothing was written.
            return KORVIX_TR("Files",
                             "the folder %1 does not allow new files, and the new content is "
                             "written there first; nothing was changed")
                .arg(nameText(error.path));
        // The path is where the link leads, not the name the user gave: if d/a links to a missing
        // b, follow reports d/b. A missing name that is no link is not a fault there, but a new
        // file to be made.
        case FileProblem::DanglingLink:
            return KORVIX_TR("Files", "it is a symbolic link to %1, which does not exist")
                .arg(nameText(error.path));
        case FileProblem::NoReader:
            return KORVIX_TR("Files", "no program read from the FIFO for %1")
                .arg(secondsText(error.waited));
        // Meant for failures once the file's own bytes are being overwritten. If reserving room
        // fails before that, rewrite returns the plain system error, and the user reads just "No
        // space left on device". The error here can come from writing, truncating, flushing or
        // closing, hence Access::Either. rewrite sets only the problem and the system error, so
        // leftBehind must be added before this text is made.
        case FileProblem::PartlyWritten:
            return KORVIX_TR("Files",
                             "it was rewritten only in part (%1); its complete new content is "
                             "in %2")
                .arg(systemReason(error.system, Access::Either))
                .arg(nameText(error.leftBehind));
        case FileProblem::InUse:
            return KORVIX_TR("Files",
                             "another program has it open and lets no other program write it; "
                             "it stays as it was");
        case FileProblem::AppendOnlyFolder:
            return KORVIX_TR("Files",
                             "the folder %1 is append-only: a copy made there to replace the "
                             "file could never be removed; nothing was written")
                .arg(nameText(error.path));
        case FileProblem::DeviceName:
            return KORVIX_TR("Files",
                             "it is the name of a device, not a file; nothing was written");
        case FileProblem::BackupIncomplete:
            return KORVIX_TR("Files",
                             "the backup could not be given the file's owner and group, access "
                             "list or attributes; nothing was written");
        case FileProblem::StandardOutput:
            return KORVIX_TR("Files",
                             "\"-\" stands for standard output, not a file; nothing was written");
        default:
            return systemReason(error.system, Access::Writing);
    }
}

// An empty result means there is nothing to add to the reason. PartlyWritten is left out because
// its copy is there for the user to recover the content from, and this note would present it as a
// failed removal.
ScreenText leftBehindNote(const FileError& error) {
    // A copy with the complete new content is named by the reason itself.
    if (error.leftBehind.empty() || error.problem == FileProblem::PartlyWritten) {
        return {};
    }
    return KORVIX_TR("Files", "the copy %1 could not be removed: the folder does not allow that")
        .arg(nameText(error.leftBehind));
}

}  // namespace korvix
