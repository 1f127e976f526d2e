// The manual page of the calculator window, korvix-calc.1, made from the same
// tables as korvix-config's help: the window's mode and filter lists, the
// defaults and limits, the names of the files it saves.
#include <cstddef>
#include <string>

#include "cli/arguments.h"
#include "cli/help.h"
#include "cli/roff.h"
#include "firmware/eeprom_image.h"
#include "korvix/version.h"
#include "model/window_messages.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix::cli {
namespace {

// The mode list as the window shows it, with the English meaning and the factor of each entry.
std::string modeList() {
    return roffList(kMeasurementModes, [](std::size_t i) {
        const MeasurementMode& mode = kMeasurementModes[i];
        return "\"" + std::string(mode.entryText) + "\": " + std::string(mode.description) +
               ", factor " + numberText(mode.factor);
    });
}

std::string filterList() {
    return roffList(kFilterEntries, [](std::size_t i) {
        return std::string(kFilterEntries[i]) + ", filter byte " +
               codeText(filterByte(static_cast<int>(i)));
    });
}

// The default thresholds as a sentence lists them: "500, 1000, ... 6000" in full.
std::string thresholdsText() {
    std::string text;
    for (const int32_t threshold : kDefaultThresholds) {
        text += (text.empty() ? "" : ", ") + std::to_string(threshold);
    }
    return text;
}

// The page with a {name} wherever a value of the tables goes. The window's own
// texts are in Russian and quoted as it shows them.
constexpr std::string_view kPage =
    R"roff(.TH KORVIX-CALC 1 "{date}" "Korvix Calc {version}" "User Commands"
.nh
.SH NAME
korvix-calc \- window that computes the EEPROM configuration of the Korvix tachometer
.SH SYNOPSIS
.B korvix-calc
.br
.B korvix-calc
.B /ih
.br
.B korvix-calc
.B \-\-version
.SH DESCRIPTION
.B korvix-calc
opens the Korvix Calc window, which prepares the configuration of the Korvix
tachometer firmware: a microcontroller that drives a bar of {led count} LEDs (four
green, four yellow, four red), each lit from its own switching threshold on.
The window's texts are in Russian.
.PP
Enter the {led count} thresholds, LED 1 first (each a decimal number, or hexadecimal
with "$" or "0x", and 1 or more), choose in the mode list what they are
measured in, the input RC filter, and the glow/decay time of the peak
indicator in milliseconds (0 to {longest peak}).
The window starts with the thresholds {thresholds}, the first mode and filter entries and a peak
time of {peak} ms.
.PP
Beside every threshold the window shows the LED's EEPROM code, and draws the
codes on a chart: a code is {code constant} divided by the threshold and by the
factor of the mode, rounded to the nearest integer (halves to the even one).
From the codes, the filter byte and the peak byte (the time divided by
{peak step}, rounded) it makes:
.IP \(bu 2
the thirteen source lines for the firmware's compiler;
.IP \(bu 2
the EEPROM code line: the twelve codes, 00 00 00, the filter byte and the
peak byte;
.IP \(bu 2
the five-line Intel HEX block to paste over the EEPROM records of the
firmware's HEX file: a header line, three data records that hold the
addresses {first address} to {last address}, and the end-of-file record.
.PP
A red frame marks a threshold below 1 or a code above {highest code}, and a peak
time whose byte does not fit.
A code above FF does not fit in its EEPROM byte; the HEX block is then not
built, and the window says which LED stands in the way.
.SS Measurement modes
The entries of the mode list, first to last, with what a threshold is
measured in and the factor of the mode:
{mode list}
.SS RC filter
The entries of the filter list, first to last, with the filter byte of each:
{filter list}
.SH OPTIONS
.TP
.B /ih
Shows only the program's information box, and exits when it is closed.
It counts only as the first argument, written exactly so.
.TP
.B \-\-version
Prints the program's name and version, and exits; no display is needed.
.PP
The toolkit's own options, such as
.BR "\-platform offscreen" ,
are taken too; other arguments are ignored.
.SH KEYS
A right click on the window shows the four actions below in a menu.
.TP
.B Ctrl+O
"Открыть файл прошивки…": asks for a firmware's Intel HEX file and reads
the configuration at {first address} into the window: the {led count} thresholds in the
unit chosen in the mode list, the filter entry and the peak time (the byte
times {peak step} ms); then everything is calculated again.
Dropping one
.I .hex
file onto the window does the same.
A code of 00, a filter byte that is none of the entries, or a code that no
whole threshold gives in that unit (possible above the first two modes) is
named in a message, and nothing changes.
.TP
.B Ctrl+Shift+S
"Записать в файл прошивки…": asks for the firmware to write the configuration
into, the one last opened preset.
An existing firmware is read at the moment it is written and keeps its own
program: only the records of {first address} to {last address} change; every other line and
the line endings (CR LF or LF) stay as they were.
A name that does not exist yet gets the opened firmware's program.
.TP
.B Ctrl+Shift+H
Copies the HEX block.
.TP
.B Ctrl+Shift+E
Copies the EEPROM code line.
.SH FILES
The window writes only the files chosen in its dialogs; the names below are
the ones the dialogs offer.
.TP
.I {source file}
The source lines, saved by the button "Сохранить исходный код для компилятора".
.TP
.I {hex file}
The HEX block, saved by the button "Сохранить HEX код для файла прошивки".
.TP
.I firmware.hex
A firmware's Intel HEX file, read by
.B Ctrl+O
and written by
.BR Ctrl+Shift+S ;
an older file is replaced only once the new one is complete, and only while
it is still the file that was read.
.PP
The saved texts are in the windows-1251 code page, every line ending in CR LF,
as the firmware's tools read them.
.SH ENVIRONMENT
.TP
.BR DISPLAY ", " WAYLAND_DISPLAY ", " QT_QPA_PLATFORM
Without any of them the window has nowhere to open:
.B korvix-calc
says so in one line and exits with status 1; start it under a virtual display
with
.BR "xvfb\-run korvix\-calc" .
.SH EXIT STATUS
0 when the window or the information box is closed and after
.BR \-\-version ;
1 when there is no display.
.SH SEE ALSO
.BR korvix-config (1),
the same calculation, firmware patching and reading on the command line;
.BR xvfb-run (1).
)roff";

}  // namespace

std::string calculatorManualPage(std::string_view version) {
    const std::string page = withValues(
        kPage,
        {
            {"version", roffText(version)},
            {"date", manualPageDate(kReleaseDate)},
            {"led count", std::to_string(kLedCount)},
            {"longest peak", std::to_string(kLongestPeakTime)},
            {"thresholds", thresholdsText()},
            {"peak", std::to_string(kDefaultPeakTime)},
            {"code constant", numberText(kCodeConstant)},
            {"peak step", std::to_string(peakTimeOfByte(1))},
            {"first address", addressText(kConfigurationAddress)},
            {"last address", addressText(kConfigurationAddress + kConfigurationRangeSize - 1)},
            {"highest code", std::to_string(kHighestRecommendedCode)},
            {"mode list", modeList()},
            {"filter list", filterList()},
            {"source file", kSourceFilePreset},
            {"hex file", kHexFilePreset},
        });
    return withUnicodeEscapes(page);
}

}  // namespace korvix::cli
