#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvix {

// Reads the text of an integer-mode box (the threshold and peak-time boxes):
// "$1f" and "0x1F" are hexadecimal, "+12" and "-12" decimal with a sign, anything
// else must be decimal digits only. Capitals count as small letters. Blanks and
// other characters, and numbers outside the signed 32-bit range, are not integers.
std::optional<int32_t> readBoxInteger(std::string_view text);

// What an integer-mode box does after its text was edited.
struct BoxCorrection {
    enum class Outcome {
        Accepted,  // the text is an integer: keep it and report the value
        Restored,  // not an integer: the last good text and caret come back
        Zeroed,    // the box was emptied: it shows "0" and reports nothing
        Pending,   // an entry under way ("-", "+", "$", "0x"): left as it is
    };
    Outcome outcome = Outcome::Accepted;
    std::string text;              // what the box shows afterwards
    int caret = 0;                 // where its caret stands afterwards
    std::optional<int32_t> value;  // set only for Accepted: the value to report

    bool reportsChange() const { return outcome == Outcome::Accepted; }
};

// The correcting behaviour of an integer-mode box, without any widget: the box
// hands every edited text with its caret here and shows what comes back.
class IntegerBox {
public:
    explicit IntegerBox(std::string initialText) : m_lastGoodText(std::move(initialText)) {}

    BoxCorrection edit(std::string_view text, int caret);
    // The program put an integer into the box: it is the last good text now.
    void putInteger(int32_t value);

    const std::string& lastGoodText() const { return m_lastGoodText; }
    int lastGoodCaret() const { return m_lastGoodCaret; }

private:
    std::string m_lastGoodText;
    int m_lastGoodCaret = 0;
};

}  // namespace korvix
