#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvix {

// Reads the text of an integer-mode box (the threshold and peak-time boxes):
// "$1f" and "0x1F" are hexadecimal, "+12" and "-12" decimal with a sign, anything
// else must be decimal digits only. Capitals count as small letters. Blanks and
// other characters, and numbers outside the signed 32-bit range, are not integers.
std::optional<int32_t> readBoxInteger(std::string_view text);

// What an integer-mode box does with the text an edit (a key, a deletion, a
// paste, an undo) would leave in it.
struct BoxEdit {
    enum class Outcome {
        Accepted,  // an integer: the box takes the text and reports the value
        Pending,   // no integer yet, but one more digit could make it one (an
                   // emptied box, "-", "+", "$", "0x"): the box takes the text and
                   // reports that it holds no number
        Refused,   // no digit could make it an integer: the edit changes nothing,
                   // the text, the caret and the selection stay as they were
    };
    Outcome outcome = Outcome::Accepted;
    std::optional<int32_t> value;  // set only for Accepted

    bool reportsChange() const { return outcome != Outcome::Refused; }
};
BoxEdit judgeBoxEdit(std::string_view text);

}  // namespace korvix
