/*
 * Words the captions, notices and failure messages for saving, opening, copying and writing.
 * Longer messages share one shape, a first line followed by one line for each reason, put together
 * by withLines. The reasons why no EEPROM bytes can be laid out are gathered in one place, and the
 * refusals to save, copy and write all draw on them. Two functions double as checks:
 * firmwareWriteRefusal and configurationProblemMessage return an empty text when nothing stands in
 * the way.
 */
#include "model/window_messages.h"

#include <utility>
#include <vector>

#include "files/file_texts.h"
#include "firmware/configuration_texts.h"
#include "numbers/code_text.h"

namespace korvix {
ScreenText saveCaption() {
    return KORVIX_TR("Messages", "Saving the configuration");
}

ScreenText saveSourceCaption() {
    return KORVIX_TR("Messages", "Save source code");
}

ScreenText saveHexCaption() {
    return KORVIX_TR("Messages", "Save HEX code");
}

ScreenText openFirmwareCaption() {
    return KORVIX_TR("Messages", "Open a firmware file");
}

ScreenText writeFirmwareCaption() {
    return KORVIX_TR("Messages", "Write into a firmware file");
}

ScreenText oneFirmwareAtATime() {
    return KORVIX_TR("Messages", "Drop one firmware file (.hex) onto the window.");
}

// The reason and the note on what was left behind come from the same error and share one pair of
// brackets, parted by a semicolon.
ScreenText saveFailureMessage(const std::filesystem::path& file, const FileError& error) {
    return KORVIX_TR("Messages", "Could not save the file\n%1\n(%2).")
        .arg(nameText(file))
        .arg(ScreenText::joined({writeReason(error), leftBehindNote(error)}, "; "));
}

namespace {

// What keeps the EEPROM bytes from being laid out, one line each.
std::vector<ScreenText> refusalReasons(const Outputs& shown) {
    // Without settings there are no codes to quote, so this is the only reason given. The return
    // also guards the reading of the codes below.
    if (!shown.settings) {
        return {KORVIX_TR("Messages", "The codes are not calculated yet.")};
    }
    const EepromImageFaults& faults = shown.hexBlockFaults;
    std::vector<ScreenText> reasons;
    if (!faults.ledsOutsideByte.empty()) {
        std::string leds;
        std::string codes;
        // Both lists grow in step, so the codes stand in the order of their LEDs: LEDs "2, 5" go
        // with codes such as "$125, $1A0". The LEDs count from 1 and the codes from 0.
        for (const int led : faults.ledsOutsideByte) {
            leds += (leds.empty() ? "" : ", ") + std::to_string(led);
            codes += (codes.empty() ? "" : ", ") +
                     markedCodeText(shown.settings->codes[static_cast<std::size_t>(led - 1)]);
        }
        // The count takes no placeholder: %1 and %2 are the two lists.
        reasons.push_back(KORVIX_TRN("Messages",
                                     "The code(s) of LED(s) %1 (%2) do(es) not fit in one EEPROM "
                                     "byte: raise their threshold(s).")
                              .count(faults.ledsOutsideByte.size())
                              .arg(leds)
                              .arg(codes));
    }
    // The faults do not exclude each other, so up to three reasons can come together, in this
    // order.
    if (faults.noPeakByte) {
        reasons.push_back(KORVIX_TR("Messages",
                                    "The glow/decay time of the peak indicator has no byte yet: "
                                    "enter a time from 0 to %1 ms.")
                              .arg(kLongestPeakTime));
    }
    if (faults.noFilterByte) {
        reasons.push_back(
            KORVIX_TR("Messages", "No RC filter is chosen yet: choose one in the list."));
    }
    // With settings present and no fault set the list is empty, and a message built on it has only
    // its first line.
    return reasons;
}

}  // namespace

// Both arguments are taken by value, so callers can move their lines in. An empty list gives the
// first line alone.
ScreenText withLines(ScreenText head, std::vector<ScreenText> lines) {
    lines.insert(lines.begin(), std::move(head));
    return ScreenText::joined(std::move(lines), "\n");
}

// Does not test whether saving is possible; it is meant for outputs whose bytes could not be laid
// out.
ScreenText hexRefusedMessage(const Outputs& shown) {
    return withLines(KORVIX_TR("Messages", "HEX code not saved."), refusalReasons(shown));
}

// An empty answer means the write may go on. Missing bytes are reported first, since without them
// there is nothing to write; only then do refused inputs count.
ScreenText firmwareWriteRefusal(const Outputs& shown, const RefusedInputs& refused) {
    // An empty block stands for bytes that could not be laid out, so the reasons are the same as
    // for saving HEX code.
    if (shown.hexBlock.empty()) {
        return withLines(KORVIX_TR("Messages", "Firmware file not written."),
                         refusalReasons(shown));
    }
    // The HEX block is saved as it stands, refused inputs or not (the user
    // pastes it himself); a firmware gets only what the window shows.
    if (!refused.any()) {
        return {};
    }
    std::vector<ScreenText> lines;
    if (refused.thresholds) {
        for (const ScreenText& note : refused.thresholdNotes) {
            lines.push_back(note);
        }
    }
    // The line tells which earlier byte would be written, so it needs the settings and a peak byte
    // in them; without either it is left out.
    if (refused.peakTime && shown.settings && shown.settings->peakByte) {
        const int32_t byte = *shown.settings->peakByte;
        // The brackets around the choice matter: the two closing args then apply to whichever text
        // was chosen. They fill %3 and %4 after a refused time, and %1 and %2 where none was
        // entered.
        lines.push_back(
            (refused.refusedPeakTime
                 ? KORVIX_TR("Messages",
                             "Glow/decay time of the peak indicator %1 ms is outside 0–%2 ms: "
                             "the firmware would get the previous byte %3, that is %4 ms.")
                       .arg(*refused.refusedPeakTime)
                       .arg(kLongestPeakTime)
                 : KORVIX_TR("Messages",
                             "No glow/decay time of the peak indicator is entered: the firmware "
                             "would get the previous byte %1, that is %2 ms."))
                .arg(markedCodeText(byte))
                .arg(peakTimeOfByte(byte)));
    }
    lines.push_back(KORVIX_TR("Messages", "Correct the marked values and write again."));
    return withLines(KORVIX_TR("Messages",
                               "Firmware file not written: it would not get what the window "
                               "shows."),
                     std::move(lines));
}

ScreenText hexCopyRefusedMessage(const Outputs& shown) {
    return withLines(KORVIX_TR("Messages", "HEX block not copied."), refusalReasons(shown));
}

ScreenText readFailureMessage(const std::filesystem::path& file, const FileError& error) {
    return KORVIX_TR("Messages", "Could not read the file\n%1\n(%2).")
        .arg(nameText(file))
        .arg(readReason(error));
}

ScreenText brokenFirmwareMessage(const std::filesystem::path& file, const HexError& error) {
    return KORVIX_TR("Messages", "The file\n%1\nis not a valid Intel HEX file.\nLine %2: %3.")
        .arg(nameText(file))
        .arg(error.lineNumber)
        .arg(error.text());
}

// Answers in three steps: no configuration at all, one that can be entered and so gives an empty
// text, and one whose problems are listed.
ScreenText configurationProblemMessage(const std::filesystem::path& file,
                                       const OpenedConfiguration& opened, int modeIndex) {
    const ConfigurationReading& reading = opened.reading;
    // Comes first because everything further down reads the configuration.
    if (!reading.configuration) {
        return KORVIX_TR("Messages", "The configuration in the file\n%1\ncannot be shown: %2.")
            .arg(nameText(file))
            .arg(noConfigurationText(reading));
    }
    // An empty text tells the caller that the configuration can be shown.
    if (opened.canBeEntered()) {
        return {};
    }
    const FirmwareConfiguration& configuration = *reading.configuration;
    std::vector<ScreenText> problems;
    for (const int led : opened.unreachableLeds) {
        // Every code from 00 up has a threshold in the first units; in the
        // others the steps may jump over a code.
        problems.push_back(unreachableCodeText(
            led,
            ScreenText::value(
                markedCodeText(configuration.codes[static_cast<std::size_t>(led - 1)])),
            KORVIX_TR3("Messages", "«%1»", "unit").arg(modeEntryWords(modeIndex))));
    }
    if (opened.unknownFilterByte) {
        problems.push_back(
            unknownFilterByteText(ScreenText::value(codeText(configuration.filterByte))));
    }
    // The inner join parts the problems with a semicolon and a line break, and the outer one adds
    // the full stop, so two problems read as one sentence: "first;\nsecond."
    std::vector<ScreenText> lines{ScreenText::joined(
        {ScreenText::joined(std::move(problems), ";\n"), ScreenText::value(".")}, "")};
    // Another unit helps only with codes that the chosen one cannot reach, not with an unknown
    // filter byte. The two entries offered are the first of the list, 0 and 1.
    if (!opened.unreachableLeds.empty()) {
        lines.push_back(KORVIX_TR("Messages", "Choose another unit and open the file again %1.")
                            .arg(everyCodeUnitsText(KORVIX_TR("Messages", "«%1» and «%2»")
                                                        .arg(modeEntryWords(0))
                                                        .arg(modeEntryWords(1)))));
    }
    return withLines(KORVIX_TR("Messages", "The configuration in the file\n%1\ncannot be shown:")
                         .arg(nameText(file)),
                     std::move(lines));
}

ScreenText savedNotice(const std::filesystem::path& file) {
    return KORVIX_TR("Messages", "Saved: %1").arg(nameText(file.filename()));
}

// Meant for a write that failed. The causes are tested in turn and the first one found is worded;
// whatever is left is taken for an error in writing.
ScreenText firmwareWriteFailureMessage(const std::filesystem::path& target,
                                       const FirmwareWriting& writing) {
    if (writing.noProgram) {
        return KORVIX_TR("Messages",
                         "Firmware file not written: the chosen file\n%1\ndoes not exist. A "
                         "new file gets the program of the opened firmware file, and no "
                         "firmware file is open. Open a firmware file (Ctrl+O) or choose an "
                         "existing one.")
            .arg(nameText(target));
    }
    // Errors in reading and in the HEX text name the file the program was read from, which may be
    // another than the target. Only the write error below names the target.
    if (writing.readError) {
        return readFailureMessage(writing.programFile, writing.readError);
    }
    if (writing.hexError) {
        return brokenFirmwareMessage(writing.programFile, *writing.hexError);
    }
    return saveFailureMessage(target, writing.writeError);
}

// Shows the file as passed in, while savedNotice cuts it down to the name without its folder.
ScreenText firmwareWrittenNotice(const std::filesystem::path& file) {
    return KORVIX_TR("Messages", "Written and checked: %1").arg(nameText(file));
}

ScreenText hexBlockCopiedNotice() {
    return KORVIX_TR("Messages", "HEX code copied");
}

ScreenText eepromLineCopiedNotice() {
    return KORVIX_TR("Messages", "EEPROM line copied");
}

}  // namespace korvix
