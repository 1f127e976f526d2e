// Feeds arbitrary edits to an integer-mode box and checks what it keeps.
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/integer_box.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    korvix::IntegerBox box("500");
    std::size_t start = 0;
    int caret = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view text = input.substr(start, end - start);
        const std::string previous = box.lastGoodText();
        const int previousCaret = box.lastGoodCaret();

        const auto value = korvix::readBoxInteger(text);
        const korvix::BoxCorrection result = box.edit(text, caret);
        using Outcome = korvix::BoxCorrection::Outcome;
        switch (result.outcome) {
            case Outcome::Accepted:
                require(value.has_value() && result.value == value && result.text == text);
                require(box.lastGoodText() == text && box.lastGoodCaret() == caret);
                break;
            case Outcome::Restored:
                require(!value && result.text == previous && result.caret == previousCaret);
                break;
            case Outcome::Zeroed:
                require(text.empty() && result.text == "0" && box.lastGoodText() == "0");
                break;
            case Outcome::Pending:
                require(!value && !text.empty() && result.text == text);
                require(korvix::readBoxInteger(std::string(text) + "0").has_value());
                break;
        }
        // The last good text always reads as an integer.
        require(korvix::readBoxInteger(box.lastGoodText()).has_value());
        caret = static_cast<int>(text.size() % 7);
        start = end + 1;
    }
    return 0;
}
