/*
 * Words the notes about thresholds, codes and the peak time: why an input was not taken over, what
 * stays in use instead, and which codes the firmware would misread. The notes for the LEDs come as
 * one slot per LED, and a slot left untouched means there is nothing to say about that LED. A
 * finished note can then be broken into lines by wrappedNote, which counts characters and not
 * bytes. The functions only make text; they change neither codes nor settings.
 */
#include "model/frame_notes.h"

#include "firmware/text_file.h"
#include "numbers/code_text.h"
#include "numbers/settings.h"

namespace korvix {
namespace {

// Indexes start at 0 and the LEDs on screen at 1, so index 0 reads "LED 1".
ScreenText ledName(std::size_t index) {
    return KORVIX_TR("Notes", "LED %1").arg(index + 1);
}

ScreenText valueIn(int32_t value, const ScreenText& unit) {
    return ScreenText::joined({ScreenText::value(std::to_string(value)), unit}, " ");
}

}  // namespace

// These are the same two conditions for which codeNotes writes a note. Change them together, or a
// code is marked without an explanation.
bool codeNeedsWarning(int32_t code) {
    return code > kHighestRecommendedCode || code == 0;
}

// The inUse codes are the ones from the last calculation. Without them the text says that there
// are no codes yet, and no previous code is looked up.
LedNotes lowThresholdNotes(const ThresholdReadings& thresholds, const std::optional<Codes>& inUse) {
    LedNotes notes;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const std::optional<int32_t>& threshold = thresholds[i];
        // 1 is the lowest threshold accepted: it leaves the slot empty, while 0 and negative
        // values get a note.
        if (threshold && *threshold >= 1) {
            continue;
        }
        // A missing threshold is dealt with first, and the continue skips the text below, which
        // quotes the number.
        if (!threshold) {
            notes[i] = inUse ? KORVIX_TR("Notes",
                                         "%1: no threshold entered, codes not recalculated; the "
                                         "previous code %2 stays in use.")
                                   .arg(ledName(i))
                                   .arg(markedCodeText((*inUse)[i]))
                             : KORVIX_TR("Notes",
                                         "%1: no threshold entered, codes not recalculated; there "
                                         "are no codes yet.")
                                   .arg(ledName(i));
            continue;
        }
        // With 0 entered for the second LED and code $EA in use, the note reads "LED 2: threshold
        // 0 is below 1, codes not recalculated; the previous code $EA stays in use."
        notes[i] = inUse ? KORVIX_TR("Notes",
                                     "%1: threshold %2 is below 1, codes not recalculated; the "
                                     "previous code %3 stays in use.")
                               .arg(ledName(i))
                               .arg(*threshold)
                               .arg(markedCodeText((*inUse)[i]))
                         : KORVIX_TR("Notes",
                                     "%1: threshold %2 is below 1, codes not recalculated; there "
                                     "are no codes yet.")
                               .arg(ledName(i))
                               .arg(*threshold);
    }
    return notes;
}

// A code falls as its threshold rises, so the advice differs: code 0 asks for a lower threshold, a
// code above the limit for a higher one. Codes in between get no note.
LedNotes codeNotes(const Codes& codes, double factor, const ScreenText& unit) {
    LedNotes notes;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int32_t code = codes[i];
        if (code == 0) {
            // The limit is named only if a threshold can be worked out for code 0 with this
            // factor; otherwise the shorter text is used.
            const std::optional<int32_t> from = thresholdForCode(0, factor);
            notes[i] = from ? KORVIX_TR("Notes",
                                        "%1: the firmware takes code $00 for no threshold (any "
                                        "threshold from %2 gives it); lower the threshold.")
                                  .arg(ledName(i))
                                  .arg(valueIn(*from, unit))
                            : KORVIX_TR("Notes",
                                        "%1: the firmware takes code $00 for no threshold; lower "
                                        "the threshold.")
                                  .arg(ledName(i));
        } else if (code > kHighestRecommendedCode) {
            // Both texts share %1 to %4, so these are filled in once for either; %5 exists only
            // where the code stands for a threshold.
            const std::optional<int32_t> standsFor = effectiveThreshold(code, factor);
            const ScreenText head = standsFor ? KORVIX_TR("Notes",
                                                          "%1: code %2 is above $%3 (%4), the "
                                                          "firmware's highest code; it stands "
                                                          "for %5; raise the threshold.")
                                              : KORVIX_TR("Notes",
                                                          "%1: code %2 is above $%3 (%4), the "
                                                          "firmware's highest code; raise the "
                                                          "threshold.");
            // The limit goes in twice, in hexadecimal and in decimal. Its "$" is part of the text,
            // so it takes codeText, while the code itself brings its own mark.
            const ScreenText note = head.arg(ledName(i))
                                        .arg(markedCodeText(code))
                                        .arg(codeText(kHighestRecommendedCode))
                                        .arg(kHighestRecommendedCode);
            notes[i] = standsFor ? note.arg(valueIn(*standsFor, unit)) : note;
        }
    }
    return notes;
}

// Does not check the range itself: any time passed in is reported as outside it. Call it only when
// the time is missing or refused.
ScreenText peakTimeNote(const std::optional<int32_t>& milliseconds,
                        const std::optional<int32_t>& byteInUse) {
    if (!milliseconds) {
        return byteInUse ? KORVIX_TR("Notes",
                                     "No time entered: the previous byte %1, that is %2 ms, "
                                     "stays in use.")
                               .arg(markedCodeText(*byteInUse))
                               .arg(peakTimeOfByte(*byteInUse))
                         : KORVIX_TR("Notes", "No time entered: there is no byte yet.");
    }
    // The time in use is worked out from the byte, so it is what the byte stands for, which need
    // not be a time the user typed.
    if (byteInUse) {
        return KORVIX_TR("Notes",
                         "Time %1 ms is outside 0–%2 ms: the previous byte %3, that is %4 ms, "
                         "stays in use.")
            .arg(*milliseconds)
            .arg(kLongestPeakTime)
            .arg(markedCodeText(*byteInUse))
            .arg(peakTimeOfByte(*byteInUse));
    }
    return KORVIX_TR("Notes", "Time %1 ms is outside 0–%2 ms: there is no byte yet.")
        .arg(*milliseconds)
        .arg(kLongestPeakTime);
}

// Here the LED is counted from 1, so one is taken off for ledName, which adds it again.
ScreenText switchingPointNote(int led, int32_t code, double factor, const ScreenText& unit) {
    const std::optional<int32_t> standsFor = effectiveThreshold(code, factor);
    if (!standsFor) {
        return KORVIX_TR("Notes", "%1, code %2: the firmware takes it for no threshold.")
            .arg(ledName(static_cast<std::size_t>(led - 1)))
            .arg(markedCodeText(code));
    }
    return KORVIX_TR("Notes", "%1, code %2: the LED switches at %3.")
        .arg(ledName(static_cast<std::size_t>(led - 1)))
        .arg(markedCodeText(code))
        .arg(valueIn(*standsFor, unit));
}

namespace {

// The characters of a UTF-8 text; a byte that starts none counts as one.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::optional<Utf8Character> character = firstUtf8Character(text);
        // Stepping over one byte where no character starts keeps the loop moving on malformed
        // text.
        text.remove_prefix(character ? character->length : 1);
        ++count;
    }
    return count;
}

}  // namespace

// Fills each line with as many words as fit and breaks only at spaces. With 5 characters a line,
// "aa bb cc" becomes "aa bb" and "cc". A word longer than the line is not cut but stands on a line
// of its own.
std::string wrappedNote(std::string_view note, std::size_t lineCharacters) {
    std::string wrapped;
    std::size_t lineLength = 0;
    while (!note.empty()) {
        const std::size_t space = note.find(' ');
        const std::string_view word = note.substr(0, space);
        const std::size_t length = characterCount(word);
        // The 1 is the space before the word. Testing for a started line keeps an overlong first
        // word from leaving an empty line above it.
        if (lineLength > 0 && lineLength + 1 + length > lineCharacters) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += length;
        // Takes the word and the space after it. The last word has no space and takes the whole
        // rest, which ends the loop.
        note.remove_prefix(space == std::string_view::npos ? note.size() : space + 1);
    }
    return wrapped;
}

}  // namespace korvix
