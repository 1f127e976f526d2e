// Drives the Calculator with arbitrary box texts, list entries (some outside
// the lists) and peak times, and checks after every input that what the save
// buttons would write is either nothing or a sound HEX block carrying the
// shown settings, and that the calculator keeps exactly what the window shows.
//
// Input: up to 13 lines (the texts of threshold boxes 1-12 and of the peak-time
// box), then one byte per input the user makes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/texts.h"
#include "model/calculator.h"
#include "numbers/integer_box.h"
#include "require.h"

namespace {

using korvix::Outputs;

int hexByte(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16);
}

// The HEX block is empty exactly when the settings do not fit the EEPROM bytes;
// otherwise it is the header, three data records of the range from 0x4200 that
// carry the settings, and the end record.
void checkHexBlock(const Outputs& outputs) {
    const std::vector<std::string>& lines = outputs.hexBlock;
    require(lines.empty() == outputs.hexBlockFaults.any());
    if (lines.empty()) {
        return;
    }
    require(outputs.settings.has_value());
    require(lines.size() == 5);
    require(lines[0] == korvix::kHexBlockHeader);
    require(lines[4] == ":00000001FF");
    std::vector<int> eeprom;
    for (std::size_t r = 1; r <= 3; ++r) {
        const std::string& record = lines[r];
        require(record.size() == 43 && record[0] == ':');
        require(record.substr(1, 8) == (r == 1 ? "10420000" : r == 2 ? "10421000" : "10422000"));
        int sum = 0;
        for (std::size_t i = 1; i < 43; i += 2) {
            sum += hexByte(record, i);
        }
        require(sum % 256 == 0);
        for (std::size_t i = 9; i < 41; i += 4) {
            eeprom.push_back(hexByte(record, i));
            require(record.substr(i + 2, 2) == "00");  // every second data byte is zero
        }
    }
    const korvix::FirmwareSettings& settings = *outputs.settings;
    for (std::size_t led = 0; led < settings.codes.size(); ++led) {
        require(eeprom[led] == settings.codes[led]);
    }
    require(eeprom[12] == 0 && eeprom[13] == 0 && eeprom[14] == 0);
    require(eeprom[15] == *settings.filterByte && eeprom[16] == *settings.peakByte);
    for (std::size_t i = 17; i < 24; ++i) {
        require(eeprom[i] == 0xFF);
    }
}

// The window's screen: each part an update carries replaces the shown one.
struct Screen {
    Outputs outputs = korvix::initialOutputs();

    void apply(const korvix::WindowUpdate& update) {
        if (update.outputs) {
            outputs = *update.outputs;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start <= input.size() && texts.size() < 13) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        texts.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view script = start < input.size() ? input.substr(start) : std::string_view{};

    korvix::WindowInputs inputs = korvix::WindowInputs::defaults();
    for (std::size_t i = 0; i < texts.size() && i < inputs.thresholds.size(); ++i) {
        inputs.thresholds[i] = korvix::readBoxInteger(texts[i]);
    }
    if (texts.size() > 12) {
        inputs.peakTime = korvix::readBoxInteger(texts[12]);
    }

    korvix::Calculator calculator;
    Screen screen;
    require(calculator.shown() == screen.outputs);
    for (const char step : script) {
        const auto byte = static_cast<unsigned char>(step);
        const int choice = byte / 5;
        const auto pick = static_cast<std::size_t>(choice);
        switch (byte % 5) {
            case 0:
                inputs.modeIndex = choice % 12 - 1;  // -1 .. 10, some outside the list
                screen.apply(calculator.modeChosen(inputs));
                break;
            case 1:
                inputs.filterIndex = choice % 11 - 1;  // -1 .. 9
                screen.apply(calculator.filterChosen(inputs));
                break;
            case 2:
                // A peak time from one of the texts, or an edge of its range.
                if (choice % 2 == 0) {
                    inputs.peakTime = korvix::readBoxInteger(texts[pick / 2 % texts.size()]);
                } else {
                    const int32_t edges[] = {0, 6, 3060, 3065, 3066, -1};
                    inputs.peakTime = edges[pick / 2 % 6];
                }
                screen.apply(calculator.peakTimeChanged(inputs));
                break;
            case 3: {
                // A threshold box takes the text of one of the lines.
                const std::size_t led = pick % inputs.thresholds.size();
                inputs.thresholds[led] =
                    korvix::readBoxInteger(texts[(pick + pick / 12) % texts.size()]);
                screen.apply(calculator.thresholdChanged(inputs));
                break;
            }
            default: {
                const korvix::WindowUpdate update = calculator.startupTimerFired(inputs);
                require(update.modeSelection == 0);
                inputs.modeIndex = 0;
                screen.apply(update);
                break;
            }
        }
        require(calculator.shown() == screen.outputs);
        checkHexBlock(screen.outputs);
        if (screen.outputs.settings) {
            require(screen.outputs.sourceLines.size() == 13);
            require(screen.outputs.chartPoints.size() == 13);
        }
    }
    return 0;
}
