/*
 * Sets the texts shown before any calculation and turns LED numbers, counted from 1, into array
 * indices.
 */
#include "headless_window.h"

namespace korvix {

HeadlessWindow::HeadlessWindow() {
    for (int led = 1; led <= kLedCount; ++led) {
        thresholdTexts[static_cast<std::size_t>(led - 1)] = std::to_string(500 * led);
    }
    codeTexts.fill("0");
    for (int line = 0; line < kLedCount; ++line) {
        // The break goes before each line but the first, so the text ends without one.
        sourceText += line == 0 ? "0" : "\r\n0";
    }
}

std::string HeadlessWindow::thresholdText(int led) const {
    // LED 0 wraps to a huge index, so at() throws std::out_of_range.
    return thresholdTexts.at(static_cast<std::size_t>(led - 1));
}

void HeadlessWindow::setCodeText(int led, const std::string& text) {
    codeTexts.at(static_cast<std::size_t>(led - 1)) = text;
}

std::optional<std::filesystem::path> HeadlessWindow::askSaveFileName(
    SaveTarget, const std::string& presetName) {
    savePresets.push_back(presetName);
    // The answer is not used up: later dialogs get it too until the caller changes it.
    return saveAnswer;
}

}  // namespace korvix
