#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "files/files.h"
#include "texts/screen_text.h"

namespace korvix {

// Why a file could not be read or written, worded once for the window and the
// command-line tool; each front end frames it with the file's name its own way.
// A reason leaves out the file's name; a folder or copy it names is in it.

// Why a firmware file could not be read. A name that is empty has its own
// words in each front end (the tool takes "-" for standard input).
ScreenText readReason(const FileError& error);

// Why a file could not be written; a copy the write could not remove is
// told apart by leftBehindNote.
ScreenText writeReason(const FileError& error);

// The copy that a failed write could not remove from the folder; empty when
// it left none, or when the reason names it (the complete new content).
ScreenText leftBehindNote(const FileError& error);

// A file's name as the messages show it, the same in every language: on one
// line, control characters escaped (printableName).
ScreenText nameText(const std::filesystem::path& file);

// A wait as the reasons count it ("5 s").
ScreenText secondsText(std::chrono::milliseconds wait);

// A size in whole mebibytes ("64 MiB").
ScreenText mebibytesText(std::uintmax_t bytes);

}  // namespace korvix
