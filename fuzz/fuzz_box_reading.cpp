// Feeds arbitrary edits to an integer-mode box and checks how each is judged.
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/integer_box.h"
#include "require.h"

// Takes each line of the input as the full text of a box after one edit. The variable shown
// carries over between edits, as the box's content would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string shown = "500";
    std::size_t start = 0;
    // The "<=" lets an empty input, or the end after a last line break, be judged as an empty
    // text.
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view text = input.substr(start, end - start);

        const auto value = korvix::readBoxInteger(text);
        const korvix::BoxEdit edit = korvix::judgeBoxEdit(text);
        using Outcome = korvix::BoxEdit::Outcome;
        switch (edit.outcome) {
            case Outcome::Accepted:
                // Both functions must agree: an accepted edit carries exactly the integer that
                // readBoxInteger() finds.
                require(value.has_value() && edit.value == value);
                break;
            case Outcome::Pending:
                require(!value && !edit.value);
                // An entry is under way only if one more digit can complete it.
                require(korvix::readBoxInteger(std::string(text) + "0").has_value());
                break;
            case Outcome::Refused:
                require(!value && !edit.value);
                break;
        }
        // Edits that report no change leave the earlier text in place.
        if (edit.reportsChange()) {
            shown = text;
        }
        // What a box shows is always an integer or an entry under way.
        require(korvix::judgeBoxEdit(shown).outcome != Outcome::Refused);
        start = end + 1;
    }
    return 0;
}
