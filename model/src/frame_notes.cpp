#include "model/frame_notes.h"

#include "firmware/text_file.h"
#include "numbers/code_text.h"
#include "numbers/settings.h"

namespace korvix {
namespace {

std::string ledName(std::size_t index) {
    return "Светодиод " + std::to_string(index + 1);
}

std::string valueIn(int32_t value, std::string_view unit) {
    return std::to_string(value) + " " + std::string(unit);
}

}  // namespace

bool codeNeedsWarning(int32_t code) {
    return code > kHighestRecommendedCode || code == 0;
}

LedNotes lowThresholdNotes(const ThresholdReadings& thresholds, const std::optional<Codes>& inUse) {
    LedNotes notes;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (!thresholds[i] || *thresholds[i] >= 1) {
            continue;
        }
        notes[i] = ledName(i) + ": порог " + std::to_string(*thresholds[i]) +
                   " меньше 1, коды не пересчитаны; " +
                   (inUse ? "в работе прежний код " + markedCodeText((*inUse)[i]) + "."
                          : "кодов ещё нет.");
    }
    return notes;
}

LedNotes codeNotes(const Codes& codes, double factor, std::string_view unit) {
    LedNotes notes;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int32_t code = codes[i];
        if (code == 0) {
            const std::optional<int32_t> from = thresholdForCode(0, factor);
            notes[i] = ledName(i) + ": код $00 прошивка считает отсутствием порога" +
                       (from ? " (его даёт любой порог от " + valueIn(*from, unit) + ")" : "") +
                       "; уменьшите порог.";
        } else if (code > kHighestRecommendedCode) {
            const std::optional<int32_t> standsFor = effectiveThreshold(code, factor);
            notes[i] = ledName(i) + ": код " + markedCodeText(code) + " больше $" +
                       codeText(kHighestRecommendedCode) + " (" +
                       std::to_string(kHighestRecommendedCode) + "), наибольшего кода прошивки" +
                       (standsFor ? "; он соответствует " + valueIn(*standsFor, unit) : "") +
                       "; увеличьте порог.";
        }
    }
    return notes;
}

std::string peakTimeNote(int32_t milliseconds, const std::optional<int32_t>& byteInUse) {
    std::string note = "Время " + std::to_string(milliseconds) + " мсек вне диапазона 0–" +
                       std::to_string(kLongestPeakTime) + " мсек: ";
    if (byteInUse) {
        note += "в работе прежний байт " + markedCodeText(*byteInUse) + ", то есть " +
                std::to_string(peakTimeOfByte(*byteInUse)) + " мсек.";
    } else {
        note += "байта ещё нет.";
    }
    return note;
}

std::string switchingPointNote(int led, int32_t code, double factor, std::string_view unit) {
    const std::string head =
        ledName(static_cast<std::size_t>(led - 1)) + ", код " + markedCodeText(code);
    const std::optional<int32_t> standsFor = effectiveThreshold(code, factor);
    if (!standsFor) {
        return head + ": прошивка считает его отсутствием порога.";
    }
    return head + ": светодиод переключается при " + valueIn(*standsFor, unit) + ".";
}

namespace {

// The characters of a UTF-8 text; a byte that starts none counts as one.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::optional<Utf8Character> character = firstUtf8Character(text);
        text.remove_prefix(character ? character->length : 1);
        ++count;
    }
    return count;
}

}  // namespace

std::string wrappedNote(std::string_view note, std::size_t lineCharacters) {
    std::string wrapped;
    std::size_t lineLength = 0;
    while (!note.empty()) {
        const std::size_t space = note.find(' ');
        const std::string_view word = note.substr(0, space);
        const std::size_t length = characterCount(word);
        if (lineLength > 0 && lineLength + 1 + length > lineCharacters) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += length;
        note.remove_prefix(space == std::string_view::npos ? note.size() : space + 1);
    }
    return wrapped;
}

}  // namespace korvix
