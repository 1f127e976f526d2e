#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "firmware/eeprom_image.h"
#include "model/bar_preview.h"
#include "model/frame_notes.h"
#include "numbers/codes.h"
#include "numbers/settings.h"

namespace korvix {

// The road of a keystroke, from start to end. The window reads its inputs as
// values (a box that holds no integer, emptied or "-", reads as none) and calls
// one method of the Calculator per input: a threshold changed, a mode or filter
// chosen, the peak time changed, or the start-up timer. The Calculator checks
// the thresholds, takes the mode factor, works out the filter and peak bytes,
// calculates the twelve codes and makes every text from them; it returns one
// WindowUpdate that says everything the user must see, which the window applies
// in one place. An input that cannot be used (a threshold below 1 or none, a
// peak time whose byte does not fit or none) shows its red frame and a tooltip
// that says what stays in use, never a message box, so that typing goes on.
// The save buttons write what the last calculation left (shown()). Nothing in
// here knows a toolkit, so the tests drive the same road as the window; the
// command-line tool does not take it: it stops at the firmware library, whose
// texts (code line, source text, HEX block) both front ends share.

// A modal message box of the window: its caption and text.
struct Message {
    ScreenText caption;
    ScreenText text;

    bool operator==(const Message&) const = default;
};

// The window's inputs as the user left them.
struct WindowInputs {
    ThresholdReadings thresholds{};
    int modeIndex = kDefaultMode;      // -1 when no entry is chosen
    int filterIndex = kDefaultFilter;  // -1 when no entry is chosen
    std::optional<int32_t> peakTime;   // none when the box holds no integer
    int32_t previewValue = 0;          // the LED bar preview's value, in the unit

    // The inputs as the window starts: the default thresholds, mode, filter and peak time.
    static WindowInputs defaults();
};

// Everything one calculation shows and saves.
struct Outputs {
    // The numbers behind the texts; none before the first calculation.
    std::optional<FirmwareSettings> settings;
    std::array<std::string, kLedCount> codeTexts;  // the code column, LED 1 first
    std::string eepromLine;
    std::vector<std::string> sourceLines;  // the source memo, one entry per line
    // The HEX block that the save button writes; empty while hexBlockFaults stand.
    std::vector<std::string> hexBlock;
    EepromImageFaults hexBlockFaults;
    // The chart's thirteen points (LED 1 twice); a point without a value lies at 0.
    std::vector<std::optional<int32_t>> chartPoints;

    bool operator==(const Outputs&) const = default;
};

// What a configuration gives: the texts of the settings and the chart points of
// the codes at the mode factor.
Outputs outputsOf(const FirmwareSettings& settings,
                  const std::array<int32_t, kLedCount>& thresholds, double factor);

// What the window shows before the first calculation: every code "0", the
// EEPROM line "0", twelve source lines "0", no HEX block and no chart points.
Outputs initialOutputs();

// What the window must change after one input. A part without a value stays
// as it is on the screen.
struct WindowUpdate {
    std::optional<int> modeSelection;      // the entry the mode list is to show
    std::optional<Outputs> outputs;        // new codes, texts and chart points
    std::optional<bool> thresholdWarning;  // ThresholdWarningFrame shown or hidden
    std::optional<bool> peakWarning;       // PeakWarningFrame shown or hidden
    // The tooltips of the boxes a frame surrounds, saying why it shows (empty
    // where nothing is wrong); they come with the frame they explain.
    std::optional<LedNotes> thresholdNotes;
    std::optional<ScreenText> peakNote;
    // The tooltips of the code boxes, with the outputs: where each LED switches.
    std::optional<LedNotes> switchingPoints;
    // The LED bar preview, whenever what it shows changed: with the outputs, a
    // refused threshold, a unit chosen or its own value moved.
    std::optional<BarPreview> preview;
};

// The inputs that the red frames mark as not in use after the last input: a
// firmware write would get the values before them, not what the window shows.
// A code 00 or above 250 has a frame too, but it is written as it is shown.
struct RefusedInputs {
    // A threshold below 1, or a box that holds no number: the codes before stay in use.
    bool thresholds = false;
    // Why, per LED, as the threshold boxes' tooltips say it (empty where the threshold is in use).
    LedNotes thresholdNotes;
    // The peak time's byte does not fit, or the box holds no number: the byte before stays.
    bool peakTime = false;
    std::optional<int32_t> refusedPeakTime;  // the time refused; none for no number

    bool any() const { return thresholds || peakTime; }
};

class Calculator {
public:
    // A threshold box reported a new reading (an integer or none).
    WindowUpdate thresholdChanged(const WindowInputs& inputs);
    // The user picked an entry of the mode list.
    WindowUpdate modeChosen(const WindowInputs& inputs);
    // The user picked an entry of the filter list.
    WindowUpdate filterChosen(const WindowInputs& inputs);
    // The peak-time box reported a new reading (an integer or none).
    WindowUpdate peakTimeChanged(const WindowInputs& inputs);
    // The one-shot timer 300 ms after start: it selects the first mode entry,
    // which makes the first calculation.
    WindowUpdate startupTimerFired(const WindowInputs& inputs);
    // The preview's slider or box moved to a new value.
    WindowUpdate previewValueChanged(const WindowInputs& inputs);

    // What the last calculation left: what the window shows and the save buttons write.
    const Outputs& shown() const { return m_shown; }
    // The inputs not in use after the last input.
    const RefusedInputs& refused() const { return m_refused; }
    // The LED bar as the last input left it.
    const BarPreview& preview() const { return m_preview; }

private:
    struct Pass;
    // What the calculator does for one kind of input; run() wraps it in one pass.
    using Reaction = void (Calculator::*)(const WindowInputs&, Pass&);
    WindowUpdate run(const WindowInputs& inputs, Reaction reaction);
    void checkThresholds(const WindowInputs& inputs, Pass& pass);
    void refuseThresholds(const WindowInputs& inputs, Pass& pass);
    void selectFirstMode(const WindowInputs& inputs, Pass& pass);
    void selectMode(const WindowInputs& inputs, Pass& pass);
    void updateFilter(const WindowInputs& inputs, Pass& pass);
    void updatePeak(const WindowInputs& inputs, Pass& pass);
    void recalculate(const WindowInputs& inputs, Pass& pass);
    void movePreview(const WindowInputs& inputs, Pass& pass);

    // The factor of the mode last chosen: 1, the first mode's, until then.
    double m_factor = kMeasurementModes[0].factor;
    // The mode list's entry last chosen, which names the unit in the notes.
    int m_mode = 0;
    // The settings bytes as last worked out; none before the first time.
    std::optional<int32_t> m_filterByte;
    std::optional<int32_t> m_peakByte;
    Outputs m_shown = initialOutputs();
    RefusedInputs m_refused;
    BarPreview m_preview = barPreview(std::nullopt, {}, m_factor, modeEntryWords(m_mode), 0);
};

}  // namespace korvix
