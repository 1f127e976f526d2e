/*
 * Builds the texts shown around writing a configuration into a firmware file: the list of changes
 * to confirm, the notices afterwards, the message when reading back fails, and the undo texts.
 * Three line builders turn one before/after pair into one line for an LED, the filter or the peak
 * time, and configurationChangeLines gathers them. Both the review before the write and the failed
 * check after it use that list, so a change reads the same in both. Nothing is kept between calls.
 */
#include "model/firmware_review.h"

#include <string>
#include <utility>

#include "files/file_texts.h"
#include "model/window_messages.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix {
namespace {

ScreenText valueIn(int32_t value, const ScreenText& unit) {
    return ScreenText::joined({ScreenText::value(std::to_string(value)), unit}, " ");
}

// At least one side of the change has to be set: without an after, the before is read unchecked.
// The arg calls fill the placeholders in order, so the order of the calls must follow the numbers
// in the text.
ScreenText ledLine(int led, const ByteChange& code, double factor, const ScreenText& unit) {
    if (!code.after) {
        // Nothing after: the configuration is gone (a file read back without it).
        return KORVIX_TR("Review", "LED %1: code %2 → none").arg(led).arg(codeText(*code.before));
    }
    const std::optional<int32_t> to = effectiveThreshold(*code.after, factor);
    if (!code.before) {
        // Both texts end in the code, so the last arg fits either one: it fills %3 after a
        // threshold and %2 where there is none.
        return (to ? KORVIX_TR("Review", "LED %1: %2, code %3").arg(led).arg(valueIn(*to, unit))
                   : KORVIX_TR("Review", "LED %1: no threshold, code %2").arg(led))
            .arg(codeText(*code.after));
    }
    const std::optional<int32_t> from = effectiveThreshold(*code.before, factor);
    // Only the code 00 has no switching point, and the two codes differ.
    ScreenText line;
    // The two codes are compared by their switching points, and the side without one is put into
    // words. The value_or(0) is only a fallback for both sides lacking a threshold.
    if (!to) {
        line = KORVIX_TR("Review", "LED %1: %2 → no threshold, code %3 → %4")
                   .arg(led)
                   .arg(valueIn(from.value_or(0), unit));
    } else if (!from) {
        line = KORVIX_TR("Review", "LED %1: no threshold → %2, code %3 → %4")
                   .arg(led)
                   .arg(valueIn(*to, unit));
    } else {
        // The unit follows the second number only, as in "LED 3: 100 → 120 mV, code ...", so the
        // first goes in as a bare number.
        line = KORVIX_TR("Review", "LED %1: %2 → %3, code %4 → %5")
                   .arg(led)
                   .arg(*from)
                   .arg(valueIn(*to, unit));
    }
    // Each text above leaves its last two placeholders open for the codes, %3 and %4 or, with two
    // thresholds, %4 and %5. A new case has to do the same.
    return line.arg(codeText(*code.before)).arg(codeText(*code.after));
}

// A filter byte as the list names it, or the byte where it is none of the entries.
ScreenText filterWords(uint8_t byte) {
    // The optional is tested for presence, not for its value, so entry 0 counts as found.
    if (const std::optional<int> entry = filterIndexOfByte(byte)) {
        return ScreenText::words(kFilterEntryContext,
                                 kFilterEntries[static_cast<std::size_t>(*entry)]);
    }
    return KORVIX_TR("Review", "byte %1").arg(codeText(byte));
}

// Like the LED line, this needs at least one side set; a missing after is handled first and then
// reads the before.
ScreenText filterLine(const ByteChange& filter) {
    if (!filter.after) {
        return KORVIX_TR("Review", "RC filter: %1 → none").arg(filterWords(*filter.before));
    }
    if (!filter.before) {
        return KORVIX_TR("Review", "RC filter: %1").arg(filterWords(*filter.after));
    }
    return KORVIX_TR("Review", "RC filter: %1 → %2")
        .arg(filterWords(*filter.before))
        .arg(filterWords(*filter.after));
}

// The bytes are turned back into milliseconds, so the line shows what each byte stands for and not
// the byte itself.
ScreenText peakLine(const ByteChange& peak) {
    if (!peak.after) {
        return KORVIX_TR("Review", "Peak indicator glow/decay time: %1 ms → none")
            .arg(peakTimeOfByte(*peak.before));
    }
    if (!peak.before) {
        return KORVIX_TR("Review", "Peak indicator glow/decay time: %1 ms")
            .arg(peakTimeOfByte(*peak.after));
    }
    return KORVIX_TR("Review", "Peak indicator glow/decay time: %1 → %2 ms")
        .arg(peakTimeOfByte(*peak.before))
        .arg(peakTimeOfByte(*peak.after));
}

}  // namespace

// The order is fixed: LEDs as they come in the changes, then the filter, then the peak time. No
// changes give an empty list. The factor and the unit matter to the LED lines alone.
std::vector<ScreenText> configurationChangeLines(const ConfigurationChanges& changes, double factor,
                                                 const ScreenText& unit) {
    std::vector<ScreenText> lines;
    for (const LedChange& led : changes.leds) {
        lines.push_back(ledLine(led.led, led.code, factor, unit));
    }
    if (changes.filter) {
        lines.push_back(filterLine(*changes.filter));
    }
    if (changes.peak) {
        lines.push_back(peakLine(*changes.peak));
    }
    return lines;
}

// The change lines are made first, and then one of three introductions is chosen: a new file, a
// file without a configuration, or a file whose values change.
ScreenText firmwareReviewText(const ReviewedWrite& write, double factor, const ScreenText& unit) {
    const std::optional<FirmwareConfiguration>& before = write.before.configuration;
    std::vector<ScreenText> lines =
        configurationChangeLines(configurationChanges(before, write.after), factor, unit);
    // A named program source marks a new file. This is tested before the missing configuration, so
    // a new file is not described as an existing one that lacks its records.
    if (!write.programFrom.empty()) {
        return withLines(KORVIX_TR("Review",
                                   "A new firmware file\n%1\ngets the program of\n%2\nand "
                                   "this configuration:")
                             .arg(nameText(write.target))
                             .arg(nameText(write.programFrom)),
                         std::move(lines));
    }
    if (!before) {
        return withLines(KORVIX_TR("Review",
                                   "The firmware file\n%1\nholds no configuration at %2 (no "
                                   "records for %3); it gets this one:")
                             .arg(nameText(write.target))
                             .arg(configurationRangeText())
                             .arg(addressRangesText(write.before.missingAddresses)),
                         std::move(lines));
    }
    // The return above has dealt with a missing configuration, so it can be read here. The line is
    // added last, below the changed values.
    if (!before->unexpectedFill.empty()) {
        // The calculator writes its own fill: a change the values above do not show.
        lines.push_back(KORVIX_TR("Review",
                                  "The bytes at %1, which hold no setting, become the "
                                  "calculator's 00 and FF.")
                            .arg(addressRangesText(before->unexpectedFill)));
    }
    return withLines(KORVIX_TR("Review", "In the firmware file\n%1\nthese values change:")
                         .arg(nameText(write.target)),
                     std::move(lines));
}

ScreenText reviewWriteButton() {
    return KORVIX_TR("Review", "&Write");
}

ScreenText alreadyHoldsNotice(const std::filesystem::path& file) {
    return KORVIX_TR("Review", "%1 already holds this configuration; nothing written")
        .arg(nameText(file.filename()));
}

// Puts the message together from what differs, what became of the earlier contents, and an
// introduction with the reason for the failure.
ScreenText writtenFirmwareCheckMessage(const std::filesystem::path& file,
                                       const WrittenFirmwareCheck& check, bool previousKept,
                                       double factor, const ScreenText& unit) {
    std::vector<ScreenText> lines;
    // A list needs a configuration on both sides. Where one is missing, only the reason in the
    // introduction tells what went wrong.
    if (check.configurationDiffers && check.written.configuration && check.found.configuration) {
        lines.push_back(KORVIX_TR("Review", "Written → read back:"));
        // What was written is passed as the before and what was found as the after, so the arrows
        // match the heading "Written → read back". The returned list lives as long as the loop, so
        // its lines can be moved out.
        for (ScreenText& line : configurationChangeLines(
                 configurationChanges(check.written.configuration, check.found.configuration),
                 factor, unit)) {
            lines.push_back(std::move(line));
        }
    }
    // Without kept contents the user is told that the file is new, so previousKept may be false
    // only for a file that the write created.
    lines.push_back(
        previousKept
            ? KORVIX_TR("Review",
                        "What the file held before the write is kept in this window until it "
                        "closes: File ▸ Undo write into %1 puts it back.")
                  .arg(nameText(file.filename()))
            : KORVIX_TR("Review", "The file did not exist before the write."));
    return withLines(KORVIX_TR("Review",
                               "The firmware file\n%1\nwas written, but the check that reads it "
                               "back failed: %2.")
                         .arg(nameText(file))
                         .arg(writtenFirmwareCheckReason(check)),
                     std::move(lines));
}

// With no file to undo, the entry keeps its general wording; otherwise it names the file without
// its folder.
ScreenText undoWriteEntry(const std::optional<std::filesystem::path>& file) {
    if (!file) {
        return KORVIX_TR("Review", "&Undo write");
    }
    // A menu entry's "&" marks its letter: one in the name stands for itself.
    std::string name;
    // "a&b.hex" becomes "a&&b.hex". Going byte by byte does not split a UTF-8 character, since the
    // byte of "&" never occurs inside a longer one.
    for (const char c : printableName(file->filename())) {
        name += c == '&' ? std::string("&&") : std::string(1, c);
    }
    return KORVIX_TR("Review", "&Undo write into %1").arg(ScreenText::value(std::move(name)));
}

ScreenText undoWriteCaption() {
    return KORVIX_TR("Review", "Undo write");
}

ScreenText changedSinceWrittenMessage(const std::filesystem::path& file) {
    return KORVIX_TR("Review", "%1 changed since it was written; nothing restored")
        .arg(nameText(file.filename()));
}

ScreenText restoredNotice(const std::filesystem::path& file) {
    return KORVIX_TR("Review", "Restored as it was before the write: %1").arg(nameText(file));
}

}  // namespace korvix
