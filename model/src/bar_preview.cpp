/*
 * Turns the codes in use and one slider value into the state of each LED, the reach of the slider
 * and the words beside the bar. barPreview finds the switching points first, takes the top from
 * the highest one, clamps the value to that top, and only then sets the LED states and writes the
 * line, because each step reads the one before. Nothing is kept between calls. The paging methods
 * search switchingPoints by bisection, so they rely on the ascending order barPreview leaves
 * there.
 */
#include "model/bar_preview.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "numbers/code_text.h"

namespace korvix {
namespace {

ScreenText ledList(const std::vector<int>& leds) {
    std::vector<ScreenText> names;
    for (const int led : leds) {
        names.push_back(KORVIX_TR("Notes", "LED %1").arg(led));
    }
    return ScreenText::joined(std::move(names), ", ");
}

// The lit LEDs by colour, the colours none of them has left out.
ScreenText colourCounts(const std::array<LedState, kLedCount>& leds) {
    std::array<int, 3> counts{};
    for (std::size_t i = 0; i < leds.size(); ++i) {
        if (leds[i] == LedState::Lit) {
            // The colour's position in LedColour is the index into counts, so the enumerators must
            // stay in the order green, yellow, red that the parts below read. ledColour counts
            // LEDs from 1, the array from 0.
            ++counts[static_cast<std::size_t>(ledColour(static_cast<int>(i + 1)))];
        }
    }
    std::vector<ScreenText> parts;
    if (counts[0] > 0) {
        parts.push_back(KORVIX_TRN("Preview", "%n green").count(counts[0]));
    }
    if (counts[1] > 0) {
        parts.push_back(KORVIX_TRN("Preview", "%n yellow").count(counts[1]));
    }
    if (counts[2] > 0) {
        parts.push_back(KORVIX_TRN("Preview", "%n red").count(counts[2]));
    }
    return ScreenText::joined(std::move(parts), ", ");
}

// Reads the value and the LED states, so both must be final before the call. LEDs without a
// threshold or with a refused one count as not lit in the head and are named in parts of their own
// after it.
ScreenText previewLine(const BarPreview& preview, const ScreenText& unit) {
    const ScreenText value =
        ScreenText::joined({ScreenText::value(std::to_string(preview.value)), unit}, " ");
    const int lit = preview.litCount();
    ScreenText head;
    if (lit == 0) {
        head = KORVIX_TR("Preview", "%1: none of %2 lit").arg(value).arg(kLedCount);
    } else if (lit == kLedCount) {
        head = KORVIX_TRN("Preview", "%1: %n of %2 lit").count(lit).arg(value).arg(kLedCount);
    } else {
        head = KORVIX_TRN("Preview", "%1: %n of %2 lit: %3")
                   .count(lit)
                   .arg(value)
                   .arg(kLedCount)
                   .arg(colourCounts(preview.leds));
    }
    std::vector<int> noThreshold;
    std::vector<int> refused;
    for (std::size_t i = 0; i < preview.leds.size(); ++i) {
        const int led = static_cast<int>(i + 1);
        if (preview.leds[i] == LedState::NoThreshold) {
            noThreshold.push_back(led);
        } else if (preview.leds[i] == LedState::Refused) {
            refused.push_back(led);
        }
    }
    std::vector<ScreenText> parts{head};
    if (!noThreshold.empty()) {
        parts.push_back(KORVIX_TR("Preview", "no threshold (code %1): %2")
                            .arg(markedCodeText(0))
                            .arg(ledList(noThreshold)));
    }
    if (!refused.empty()) {
        parts.push_back(KORVIX_TR("Preview", "threshold not in use: %1").arg(ledList(refused)));
    }
    return ScreenText::joined(std::move(parts), "; ");
}

}  // namespace

// LEDs 4 and 8 are the last green and yellow ones; the number is not checked, so anything above 8
// is red.
LedColour ledColour(int led) {
    if (led <= 4) {
        return LedColour::Green;
    }
    return led <= 8 ? LedColour::Yellow : LedColour::Red;
}

int BarPreview::litCount() const {
    return static_cast<int>(std::count(leds.begin(), leds.end(), LedState::Lit));
}

int32_t BarPreview::pointAbove(int32_t from) const {
    // Strictly above: with points 1000 and 1500, 1000 leads to 1500 and 1500 to the top.
    const auto next = std::upper_bound(switchingPoints.begin(), switchingPoints.end(), from);
    return next != switchingPoints.end() ? *next : top;
}

int32_t BarPreview::pointBelow(int32_t from) const {
    // Finds the first point not below the value, so the one before it is strictly below: with
    // points 1000 and 1500, 1500 leads to 1000 and 1000 to 0.
    const auto next = std::lower_bound(switchingPoints.begin(), switchingPoints.end(), from);
    return next != switchingPoints.begin() ? *std::prev(next) : 0;
}

BarPreview barPreview(const std::optional<Codes>& codes, const LedNotes& refusedNotes,
                      double factor, const ScreenText& unit, int32_t value) {
    BarPreview preview;
    preview.top = kPreviewTopWithoutPoints;
    if (!codes) {
        preview.value = std::clamp(value, 0, preview.top);
        return preview;
    }
    std::array<std::optional<int32_t>, kLedCount> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A refused LED neither raises the top nor becomes a paging stop. Its point stays empty,
        // which is why the state loop tests the note before the point.
        if (!refusedNotes[i].empty()) {
            continue;
        }
        points[i] = effectiveThreshold((*codes)[i], factor);
        if (points[i]) {
            preview.switchingPoints.push_back(*points[i]);
        }
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(preview.switchingPoints.begin(), preview.switchingPoints.end());
    preview.switchingPoints.erase(
        std::unique(preview.switchingPoints.begin(), preview.switchingPoints.end()),
        preview.switchingPoints.end());
    if (!preview.switchingPoints.empty()) {
        const int32_t highest = preview.switchingPoints.back();
        // A tenth above, so that the last LED shows lit with room to spare.
        preview.top = highest + std::max(int32_t{1}, (highest + 9) / 10);
    }
    preview.value = std::clamp(value, 0, preview.top);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!refusedNotes[i].empty()) {
            preview.leds[i] = LedState::Refused;
        } else if (!points[i]) {
            preview.leds[i] = LedState::NoThreshold;
        } else {
            preview.leds[i] = preview.value >= *points[i] ? LedState::Lit : LedState::Dark;
        }
    }
    preview.line = previewLine(preview, unit);
    return preview;
}

}  // namespace korvix
