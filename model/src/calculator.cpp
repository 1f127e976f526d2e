#include "model/calculator.h"

#include <algorithm>

#include "firmware/texts.h"
#include "numbers/code_text.h"

namespace korvix {

WindowInputs WindowInputs::defaults() {
    WindowInputs inputs;
    for (std::size_t i = 0; i < inputs.thresholds.size(); ++i) {
        inputs.thresholds[i] = kDefaultThresholds[i];
    }
    inputs.peakTime = kDefaultPeakTime;
    return inputs;
}

Outputs outputsOf(const FirmwareSettings& settings,
                  const std::array<int32_t, kLedCount>& thresholds, double factor) {
    Outputs outputs;
    outputs.settings = settings;
    for (std::size_t i = 0; i < settings.codes.size(); ++i) {
        outputs.codeTexts[i] = codeText(settings.codes[i]);
    }
    outputs.eepromLine = eepromLine(settings);
    outputs.sourceLines = sourceLines(settings, thresholds);
    outputs.hexBlockFaults = eepromImageFaults(settings);
    if (const std::optional<EepromImage> image = eepromImage(settings)) {
        outputs.hexBlock = hexBlockLines(*image);
    }
    outputs.chartPoints = chartPoints(settings.codes, factor);
    return outputs;
}

Outputs initialOutputs() {
    Outputs outputs;
    outputs.codeTexts.fill("0");
    outputs.eepromLine = "0";
    outputs.sourceLines.assign(kLedCount, "0");
    outputs.hexBlockFaults.noFilterByte = true;
    outputs.hexBlockFaults.noPeakByte = true;
    return outputs;
}

// What one input has done so far: the update for the window, and the last
// calculation that gave codes, with what it was made from.
struct Calculator::Pass {
    WindowUpdate update;
    std::optional<FirmwareSettings> settings;
    std::array<int32_t, kLedCount> thresholds{};
    double factor = 1.0;
    // Whether the thresholds were refused (true) or gave codes (false); none
    // when this input did not come to them.
    std::optional<bool> thresholdsRefused;
};

WindowUpdate Calculator::thresholdChanged(const WindowInputs& inputs) {
    return run(inputs, &Calculator::checkThresholds);
}

WindowUpdate Calculator::modeChosen(const WindowInputs& inputs) {
    return run(inputs, &Calculator::selectMode);
}

WindowUpdate Calculator::filterChosen(const WindowInputs& inputs) {
    return run(inputs, &Calculator::updateFilter);
}

WindowUpdate Calculator::peakTimeChanged(const WindowInputs& inputs) {
    return run(inputs, &Calculator::updatePeak);
}

WindowUpdate Calculator::startupTimerFired(const WindowInputs& inputs) {
    return run(inputs, &Calculator::selectFirstMode);
}

WindowUpdate Calculator::previewValueChanged(const WindowInputs& inputs) {
    return run(inputs, &Calculator::movePreview);
}

WindowUpdate Calculator::run(const WindowInputs& inputs, Reaction reaction) {
    Pass pass;
    (this->*reaction)(inputs, pass);
    if (pass.thresholdsRefused) {
        m_refused.thresholds = *pass.thresholdsRefused;
        m_refused.thresholdNotes =
            *pass.thresholdsRefused ? *pass.update.thresholdNotes : LedNotes{};
    }
    if (pass.update.peakWarning) {
        m_refused.peakTime = *pass.update.peakWarning;
        m_refused.refusedPeakTime = *pass.update.peakWarning ? inputs.peakTime : std::nullopt;
    }
    // Both calculations of one input see the same thresholds and factor, so the
    // texts are made once, from the last one that gave codes.
    if (pass.settings) {
        m_shown = outputsOf(*pass.settings, pass.thresholds, pass.factor);
        pass.update.outputs = m_shown;
        LedNotes points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i] = switchingPointNote(static_cast<int>(i + 1), pass.settings->codes[i],
                                           pass.factor, modeEntryWords(m_mode));
        }
        pass.update.switchingPoints = std::move(points);
    }
    // The bar follows the codes in use in the unit chosen, in the same pass;
    // it is sent only when what it shows changed.
    std::optional<Codes> codes;
    if (m_shown.settings) {
        codes = m_shown.settings->codes;
    }
    BarPreview preview = barPreview(codes, m_refused.thresholdNotes, m_factor,
                                    modeEntryWords(m_mode), inputs.previewValue);
    if (preview != m_preview) {
        m_preview = preview;
        pass.update.preview = std::move(preview);
    }
    return std::move(pass.update);
}

void Calculator::movePreview(const WindowInputs& /*inputs*/, Pass& /*pass*/) {
    // Nothing to calculate: run() puts the bar at the new value.
}

void Calculator::checkThresholds(const WindowInputs& inputs, Pass& pass) {
    // A threshold change is checked before the settings bytes are worked out: a
    // threshold below 1, or a box that holds no integer, shows the threshold
    // frame and leaves the codes, the chart and the texts as they were.
    const bool tooLow = std::any_of(inputs.thresholds.begin(), inputs.thresholds.end(),
                                    [](const std::optional<int32_t>& t) { return !t || *t < 1; });
    if (tooLow) {
        refuseThresholds(inputs, pass);
        return;
    }
    selectMode(inputs, pass);
}

void Calculator::refuseThresholds(const WindowInputs& inputs, Pass& pass) {
    pass.thresholdsRefused = true;
    pass.update.thresholdWarning = true;
    std::optional<Codes> inUse;
    if (m_shown.settings) {
        inUse = m_shown.settings->codes;
    }
    pass.update.thresholdNotes = lowThresholdNotes(inputs.thresholds, inUse);
}

void Calculator::selectFirstMode(const WindowInputs& inputs, Pass& pass) {
    // The start-up timer selects the first mode entry, whatever the list
    // showed, and that selection makes the first calculation.
    WindowInputs firstMode = inputs;
    firstMode.modeIndex = 0;
    pass.update.modeSelection = 0;
    selectMode(firstMode, pass);
}

void Calculator::selectMode(const WindowInputs& inputs, Pass& pass) {
    // With no entry chosen nothing happens.
    if (inputs.modeIndex < 0 || inputs.modeIndex >= kModeCount) {
        return;
    }
    // The factor is taken even when it did not change, so every choice recalculates.
    m_factor = kMeasurementModes[static_cast<std::size_t>(inputs.modeIndex)].factor;
    m_mode = inputs.modeIndex;
    // A new factor refreshes the filter byte, then the peak byte, and each of
    // them recalculates.
    updateFilter(inputs, pass);
    updatePeak(inputs, pass);
}

void Calculator::updateFilter(const WindowInputs& inputs, Pass& pass) {
    m_filterByte = filterByte(inputs.filterIndex);
    recalculate(inputs, pass);
}

void Calculator::updatePeak(const WindowInputs& inputs, Pass& pass) {
    // A time whose byte does not fit, or a box that holds no integer, shows the
    // peak frame; the previous byte stays in use and nothing is recalculated.
    const std::optional<int32_t> byte = inputs.peakTime ? peakByte(*inputs.peakTime) : std::nullopt;
    if (!byte) {
        pass.update.peakWarning = true;
        pass.update.peakNote = peakTimeNote(inputs.peakTime, m_peakByte);
        return;
    }
    m_peakByte = byte;
    recalculate(inputs, pass);
    pass.update.peakWarning = false;
    pass.update.peakNote = ScreenText();
}

void Calculator::recalculate(const WindowInputs& inputs, Pass& pass) {
    const CodeCalculation calculation = calculateCodes(inputs.thresholds, m_factor);
    switch (calculation.fault) {
        case CodeCalculation::Fault::DivisionByZero:
        case CodeCalculation::Fault::NegativeThreshold:
            // A threshold of 0 or below, or a box that holds no integer, met by
            // a mode, filter or peak-time change: refused as a threshold change
            // refuses it, the outputs kept.
            refuseThresholds(inputs, pass);
            break;
        case CodeCalculation::Fault::None: {
            // The threshold frame marks a code above 250, the firmware's limit,
            // or a code 00, which it takes for no threshold, and goes away when
            // every code is within them.
            pass.update.thresholdWarning =
                std::any_of(calculation.codes.begin(), calculation.codes.end(), codeNeedsWarning);
            pass.update.thresholdNotes =
                codeNotes(calculation.codes, m_factor, modeEntryWords(m_mode));
            pass.thresholdsRefused = false;
            pass.settings = FirmwareSettings{calculation.codes, m_filterByte, m_peakByte};
            for (std::size_t i = 0; i < pass.thresholds.size(); ++i) {
                pass.thresholds[i] = *inputs.thresholds[i];
            }
            pass.factor = m_factor;
            break;
        }
    }
}

}  // namespace korvix
