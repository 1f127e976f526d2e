#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

#include "files/files.h"
#include "firmware/firmware_writing.h"
#include "firmware/intel_hex.h"
#include "model/calculator.h"
#include "texts/screen_text.h"

namespace korvix {

// What the window's two save buttons offer and say.
inline constexpr const char* kSourceFilePreset = "Source_code_Korvix.txt";
inline constexpr const char* kHexFilePreset = "Config_EEPROM_Korvix.txt";
// The title of a copy's refusal; each save button's dialog and messages have their own.
ScreenText saveCaption();
ScreenText saveSourceCaption();
ScreenText saveHexCaption();
// The titles of the dialogs and messages of firmware files in the window.
ScreenText openFirmwareCaption();
ScreenText writeFirmwareCaption();

// The message for a file that could not be written, naming the file
// and the real reason (a write-protected file, a folder that allows no new
// file, a link to nothing ...).
ScreenText saveFailureMessage(const std::filesystem::path& file, const FileError& error);

// The message shown instead of saving a HEX block that could not be
// built, naming what stands in the way: the LEDs whose codes do not fit in a
// byte, a peak time or filter that has no byte yet, or no calculation at all.
ScreenText hexRefusedMessage(const Outputs& shown);
// The same causes, when copying the HEX block is refused.
ScreenText hexCopyRefusedMessage(const Outputs& shown);
// Why the configuration may not be written into a firmware file now: the
// causes above, or an input not in use (a threshold below 1 or none, a peak
// time whose byte does not fit or none), naming each and the value a write
// would put into the firmware instead. Empty when it may be written: then the
// firmware gets what the window shows, a code 00 or above 250 included.
ScreenText firmwareWriteRefusal(const Outputs& shown, const RefusedInputs& refused);

// A message's first line with the lines that follow it, one a line.
ScreenText withLines(ScreenText head, std::vector<ScreenText> lines);

// What the window says when more than one file is dropped onto it.
ScreenText oneFirmwareAtATime();

// A file that could not be read, naming it and the reason.
ScreenText readFailureMessage(const std::filesystem::path& file, const FileError& error);

// A file that is not a valid Intel HEX file, naming it, the line and the fault.
ScreenText brokenFirmwareMessage(const std::filesystem::path& file, const HexError& error);

// Why a firmware's configuration opened in the unit of the given mode cannot be
// shown in the window's inputs: no configuration at 0x4200, a code of 00, a code
// no whole threshold gives in this unit (another unit is suggested), or an
// unknown filter byte. Empty when it can.
ScreenText configurationProblemMessage(const std::filesystem::path& file,
                                       const OpenedConfiguration& opened, int modeIndex);

// Why the configuration was not written into a firmware file: the program
// could not be read or is not a valid Intel HEX file, a new name and no opened
// firmware to give it a program, or the write failed.
ScreenText firmwareWriteFailureMessage(const std::filesystem::path& target,
                                       const FirmwareWriting& writing);

// The short notes the window shows after a save, a write into a firmware
// file and a copy; a saved text file is named without its folder, a written
// firmware with it (a firmware of the same name in another folder is another file).
ScreenText savedNotice(const std::filesystem::path& file);
ScreenText firmwareWrittenNotice(const std::filesystem::path& file);
ScreenText hexBlockCopiedNotice();
ScreenText eepromLineCopiedNotice();

}  // namespace korvix
