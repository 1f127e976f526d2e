// What a user does in the window, and what the user then sees: the mode and
// filter lists and the peak-time box.
#include "calculator_window.h"

namespace korvix {
namespace {

using namespace test;

// Plays user steps through a simulated window and compares the whole resulting screen with one
// written out by hand. Expected screens start from the defaults and change what a step should
// alter, so whatever a case leaves out must stay at its default. The cases begin with the start-up
// step, because the outputs hold placeholders until a calculation. List choices are followed into
// codes, texts, HEX records and chart; a typed peak time into its byte, or into a frame with the
// earlier byte kept.
TEST(CalculatorLists, ModeAndFilterChoices) {
    runCases({
        {"Hz: codes of 0 have no chart point and show the frame",
         {startUp(), mode(6)},
         defaultsWith([](Screen& s) {
             s.thresholdFrame = true;
             s.outputs.settings->codes = {4, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
             s.outputs.codeTexts = {"04", "02", "01", "01", "01", "01",
                                    "01", "00", "00", "00", "00", "00"};
             s.outputs.eepromLine =
                 "04  02  01  01  01  01  01  00  00  00  00  00  00  00  00  01  2A";
             s.outputs.sourceLines = {
                 "$04,_   ; 500 y.e.",  "$02,_   ; 1000 y.e.", "$01,_   ; 1500 y.e.",
                 "$01,_   ; 2000 y.e.", "$01,_   ; 2500 y.e.", "$01,_   ; 3000 y.e.",
                 "$01,_   ; 3500 y.e.", "$00,_   ; 4000 y.e.", "$00,_   ; 4500 y.e.",
                 "$00,_   ; 5000 y.e.", "$00,_   ; 5500 y.e.", "$00,_   ; 6000 y.e.",
                 "$00,$00,$00,$01,$2A"};
             // A code takes two bytes here, low byte first, so 4 is 0400. The closing A3 is the
             // checksum: 10+42+04+02 and five times 01 make 5D hex, and 100-5D is A3.
             s.outputs.hexBlock[1] = ":1042000004000200010001000100010001000000A3";
             s.outputs.hexBlock[2] = ":10421000000000000000000000000000000001009D";
             // Thirteen points for twelve LEDs: LED 1 fills the first two. Points come from the
             // rounded codes, 1953 for code 1 and 977 for code 2.
             s.outputs.chartPoints = {
                 488,  488,          977,          1953,         1953,         1953,        1953,
                 1953, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
             s.modeEntry = 6;
         })},
        {"the same mode twice: the same screen, no message",
         {startUp(), mode(0), mode(0)},
         defaults()},
        {"no mode entry (-1) changes nothing", {startUp(), mode(-1)}, defaultsWith([](Screen& s) {
             // The list shows the entry the step set, while the outputs keep the results of the
             // first mode.
             s.modeEntry = -1;
         })},
        {"an index past the list changes nothing",
         {startUp(), mode(kModeCount)},
         defaultsWith([](Screen& s) { s.modeEntry = kModeCount; })},
        {"filter 1.5 sec: byte 80", {startUp(), filter(7)}, defaultsWith([](Screen& s) {
             s.outputs.settings->filterByte = 0x80;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  80  2A";
             s.outputs.sourceLines[12] = "$00,$00,$00,$80,$2A";
             s.outputs.hexBlock[2] =
                 ":104210001A00170015001400000000000000800"
                 "0C4";
         })},
        {"no filter entry (-1): byte 00", {startUp(), filter(-1)}, defaultsWith([](Screen& s) {
             s.outputs.settings->filterByte = 0x00;
             s.outputs.eepromLine =
                 "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  00  2A";
             s.outputs.sourceLines[12] = "$00,$00,$00,$00,$2A";
             s.outputs.hexBlock[2] = ":104210001A00170015001400000000000000000044";
         })},
    });
}

Screen withPeakByte(int32_t byte, const char* lineEnd, const char* closingLine,
                    const char* thirdRecord) {
    return defaultsWith([=](Screen& s) {
        s.outputs.settings->peakByte = byte;
        // The last six characters are the filter byte, two spaces and the peak byte, so lineEnd
        // has to repeat the unchanged 01.
        s.outputs.eepromLine.replace(s.outputs.eepromLine.size() - 6, 6, lineEnd);
        s.outputs.sourceLines[12] = closingLine;
        // The peak byte opens this record and alters its checksum, so callers pass the record
        // whole.
        s.outputs.hexBlock[3] = thirdRecord;
    });
}

TEST(CalculatorPeakTime, ATimeOutOfRangeKeepsThePreviousByteAndShowsTheFrame) {
    const Screen framed = defaultsWith([](Screen& s) { s.peakFrame = true; });
    const Screen byteFF = withPeakByte(0xFF, "01  FF", "$00,$00,$00,$01,$FF",
                                       ":10422000FF00FF00FF00FF00FF00FF00FF00FF0096");
    // The byte is the time divided by 12, halves going to the even number: 3065 gives 255.4 and so
    // FF, 3066 gives 255.5 and so 256, which no longer fits.
    runCases({
        {"3066 ms: refused", {startUp(), peakTime("3066")}, framed},
        {"-12 ms: refused", {startUp(), peakTime("-12")}, framed},
        {"refused, then a mode choice: still refused, the old byte in use",
         {startUp(), peakTime("5000"), mode(0)},
         framed},
        {"3065 ms after a refused time: byte FF, the frame goes",
         {startUp(), peakTime("3066"), peakTime("3065")},
         byteFF},
        {"3060 ms: byte FF", {startUp(), peakTime("3060")}, byteFF},
        {"6 ms: 0.5 rounds to the even 0",
         {startUp(), peakTime("6")},
         withPeakByte(0x00, "01  00", "$00,$00,$00,$01,$00",
                      ":104220000000FF00FF00FF00FF00FF00FF00FF0095")},
        {"an emptied box: refused, the old byte in use", {startUp(), peakTime("")}, framed},
        {"an emptied box met by a mode choice: still refused",
         {startUp(), peakTime(""), mode(0)},
         framed},
        {"0 ms typed: byte 00, no frame",
         {startUp(), peakTime(""), peakTime("0")},
         withPeakByte(0x00, "01  00", "$00,$00,$00,$01,$00",
                      ":104220000000FF00FF00FF00FF00FF00FF00FF0095")},
    });
}
}  // namespace
}  // namespace korvix
