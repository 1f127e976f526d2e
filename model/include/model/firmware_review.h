#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "firmware/configuration_changes.h"
#include "firmware/eeprom_image.h"
#include "firmware/firmware_writing.h"
#include "texts/screen_text.h"

// What the window says around a write into a firmware file: the review of
// what will change before anything is written, what the check after the
// write found, and the undo of the last write.
namespace korvix {

// One line per change, old -> new, each LED's switching point in the unit
// shown, computed as the code boxes' tooltips compute it:
//   "LED 3: 1502 → 1594 rpm (1.0 pulse/rev), code 4E → 49"
//   "RC filter: 12 msec → 0.1 sec"
//   "Peak indicator glow/decay time: 504 → 804 ms"
// A side without a configuration (a new file) leaves its values out: "LED 3:
// 1594 rpm (1.0 pulse/rev), code 49". A code 00 has no switching point: the
// firmware takes it for no threshold.
std::vector<ScreenText> configurationChangeLines(const ConfigurationChanges& changes, double factor,
                                                 const ScreenText& unit);

// A write as the review shows it.
struct ReviewedWrite {
    std::filesystem::path target;
    // The firmware whose program a new file copies; empty when the target
    // exists and keeps its own.
    std::filesystem::path programFrom;
    // The target's configuration now (none where no record holds part of the
    // range, or for a new file), and the one it gets.
    ConfigurationReading before;
    FirmwareConfiguration after;
};

// The review's text: which file changes and how (only what changes), or what
// a new file gets and whose program it copies.
ScreenText firmwareReviewText(const ReviewedWrite& write, double factor, const ScreenText& unit);

// The review's button that writes (its title is writeFirmwareCaption; its
// other button, the default, is the toolkit's Cancel).
ScreenText reviewWriteButton();

// A firmware that already holds the configuration, which is not written:
// "fw20k.hex already holds this configuration; nothing written".
ScreenText alreadyHoldsNotice(const std::filesystem::path& file);

// After a write whose reading back found another content: the file, what
// differs (each configuration value, written -> read back, in the unit shown)
// and where the previous content is: kept by the window for its undo, or none
// for a file that did not exist before.
ScreenText writtenFirmwareCheckMessage(const std::filesystem::path& file,
                                       const WrittenFirmwareCheck& check, bool previousKept,
                                       double factor, const ScreenText& unit);

// The File menu's entry that puts back what the last write replaced: "&Undo
// write into fw20k.hex", or "&Undo write" when there is nothing to undo.
ScreenText undoWriteEntry(const std::optional<std::filesystem::path>& file);
ScreenText undoWriteCaption();
// The file was changed since it was written: "fw20k.hex changed since it was
// written; nothing restored".
ScreenText changedSinceWrittenMessage(const std::filesystem::path& file);
// The note after the previous content went back.
ScreenText restoredNotice(const std::filesystem::path& file);

}  // namespace korvix
