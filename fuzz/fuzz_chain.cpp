// Runs the switchboard on arbitrary box texts and list choices and checks that
// whatever the window would save is either nothing or a sound HEX block.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_window.h"
#include "app/switchboard.h"
#include "fuzz/require.h"

namespace {

int hexByte(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16);
}

void checkHexBlock(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    require(lines.size() == 5);
    require(lines[4] == ":00000001FF");
    for (std::size_t r = 1; r <= 3; ++r) {
        const std::string& record = lines[r];
        require(record.size() == 43 && record[0] == ':');
        int sum = 0;
        for (std::size_t i = 1; i < 43; i += 2) {
            sum += hexByte(record, i);
        }
        require(sum % 256 == 0);
        for (std::size_t i = 11; i < 41; i += 4) {
            require(record.substr(i, 2) == "00");  // every second data byte is zero
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= input.size() && fields.size() < 14) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        fields.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::string_view script = start < input.size() ? input.substr(start) : std::string_view{};

    korvix::HeadlessWindow window;
    for (std::size_t i = 0; i < fields.size() && i < 12; ++i) {
        window.thresholdTexts[i] = fields[i];
    }
    if (fields.size() > 12) {
        window.peakTime = fields[12];
    }
    korvix::Switchboard board(window);
    board.startupTimerFired();
    checkHexBlock(window.hexLines);

    for (const char step : script) {
        const auto byte = static_cast<unsigned char>(step);
        switch (byte % 4) {
            case 0:
                window.mode =
                    static_cast<int>(byte / 4 % 11) - 1;  // -1 .. 9, some outside the list
                board.modeChosen();
                break;
            case 1:
                window.filter = static_cast<int>(byte / 4 % 10) - 1;
                board.filterChosen();
                break;
            case 2:
                board.peakTimeChanged();
                break;
            default:
                board.thresholdChanged(static_cast<int>(byte / 4 % 12) + 1);
                break;
        }
        checkHexBlock(window.hexLines);
        require(board.hexLines() == window.hexLines);
        require(board.sourceText() == window.sourceText);
    }
    return 0;
}
