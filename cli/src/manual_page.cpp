/*
 * Makes the manual page of korvix-config in roff, the markup that man formats. The page is one
 * long template in which names in braces stand for the calculator's constants and tables, so these
 * numbers follow the code that computes with them. manualPage gathers the values, among them the
 * lists of modes and filter entries from the two helpers, and hands them to withValues, which
 * copies the rest of the template unchanged. Unlike in the help text, nothing is wrapped here,
 * since roff fills and breaks the lines itself.
 */
#include <cstddef>
#include <string>

#include "cli/help.h"
#include "cli/roff.h"
#include "firmware/eeprom_image.h"
#include "korvix/version.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix::cli {
namespace {

// Gives the list under the --mode option. Its name has a template line of its own, right after the
// words that introduce it, so the result has to be valid roff at the start of a line. A mode added
// to the table appears in the page without an edit of the template.
std::string modeList() {
    return roffList(kMeasurementModes, [](std::size_t i) {
        // The function is given a position, not an entry, and reads the table itself. The factor
        // goes through numberText as in the help, so both texts show the same digits: a factor of
        // 60.0 reads "factor 60" in either.
        return std::string(kMeasurementModes[i].description) + ", factor " +
               numberText(kMeasurementModes[i].factor);
    });
}

// Gives the list under the --filter option, made as modeList makes its own. kFilterEntries is the
// calculator's table here; the help's template of the same name sits in an unnamed namespace of
// help_text.cpp and cannot be seen from this file.
std::string filterList() {
    return roffList(kFilterEntries, [](std::size_t i) {
        // The byte is computed from the position by filterByte, the function that the help uses
        // too, so the two texts cannot differ in it. filterByte is called with an int, hence the
        // cast from the std::size_t that the list counts with.
        return std::string(kFilterEntries[i]) + ", byte " +
               codeText(filterByte(static_cast<int>(i)));
    });
}

// The page with a {name} wherever a value of the tables goes.
constexpr std::string_view kPage =
    R"roff(.TH KORVIX-CONFIG 1 "{date}" "Korvix Calc {version}" "User Commands"
.SH NAME
korvix-config \- compute, patch and read the EEPROM configuration of the Korvix tachometer
.SH SYNOPSIS
.B korvix-config
.B codes
.RI [ OPTIONS ]
.RB [ \-\-format
.IR FORMAT ]
.br
.B korvix-config
.B line
.RI [ OPTIONS ]
.br
.B korvix-config
.B source
.RI [ OPTIONS ]
.RB [ \-\-output
.IR FILE ]
.br
.B korvix-config
.B hex
.RI [ OPTIONS ]
.RB [ \-\-output
.IR FILE ]
.br
.B korvix-config
.B patch
.I FIRMWARE.hex
.RI [ OPTIONS ]
.RB [ \-\-output
.IR FILE ]
.br
.B korvix-config
.B read
.I FIRMWARE.hex
.RB [ \-\-mode
.IR N ]
.RB [ \-\-format
.IR FORMAT ]
.br
.B korvix-config
.B check
.I FILE
.RB [ \-\-format
.IR FORMAT ]
.br
.B korvix-config
.RI [ COMMAND ]
.B \-\-help
.br
.B korvix-config
.B \-\-version
.SH DESCRIPTION
.B korvix-config
computes the configuration of the Korvix tachometer firmware exactly as the
Korvix Calc window does: twelve LED thresholds give twelve EEPROM codes
({code constant} divided by the threshold and by the factor of the measurement
mode, rounded to the nearest integer, halves to the even neighbour), the
RC-filter choice gives the filter byte and the peak-indicator time gives the
peak byte.
The {eeprom bytes} EEPROM bytes are the twelve codes, three 00 bytes, the filter byte,
the peak byte and seven FF bytes.
.PP
In the firmware's Intel HEX file these bytes fill the {range size} bytes at the
addresses {first address} to {last address}: EEPROM byte
.I i
at {first address} + 2\fIi\fR, each followed by a 00 byte.
.SH COMMANDS
.TP
.B codes
Prints twelve lines, LED 1 first, each with four fields separated by tabs:
the LED, its code, the code as hexadecimal text, and the threshold that the
code really stands for
.RB ( \- " where it stands for none)."
.TP
.B line
Prints the EEPROM code line: the twelve codes, 00 00 00, the filter byte and
the peak byte.
.TP
.B source
Writes the thirteen source lines for the firmware's compiler.
.TP
.B hex
Writes the five-line HEX block: a header line in the windows-1251 code page,
the three data records that hold {first address} to {last address}, and the
end-of-file record.
.TP
.BI patch " FIRMWARE.hex"
Reads the firmware's Intel HEX file and writes the configuration into the
{range size} bytes at {first address} to {last address}.
Every other record stays as it was, byte for byte and in its place; a record
that holds bytes of the range gets the new bytes and a new checksum; bytes of
the range that no record holds are added as new data records of up to 16
bytes just before the end-of-file record.
Extended linear (type 04) and extended segment (type 02) address records are
honoured, so the range is the same absolute addresses whatever records the
file uses.
The file's line endings (CR LF or LF) are kept.
The result goes to standard output or to the
.B \-\-output
file, which may be
.I FIRMWARE.hex
itself.
.TP
.BI read " FIRMWARE.hex"
Prints the configuration at {first address}: twelve lines as
.B codes
prints them, with the thresholds in the unit that
.B \-\-mode
chooses (default {mode}); a line
.BI filter " byte entry"
with the RC-filter entry ("0.1 sec" and so on); a line
.BI peak " byte time"
with the peak-indicator time in milliseconds: the byte times {peak step}, a time whose
byte is that byte again; and last a
line of options that
.B patch
takes to write the same configuration again.
A configuration that no options can give (a code of 00, a filter byte that is
none of the eight entries, a code that no whole threshold gives in the chosen
mode) is printed as it is, and the reason why no option line follows is given
on standard error with exit status 2.
In modes 0 and 1 every code from 01 to FF has a threshold; in the other modes
some high codes have none.
A file that does not hold all 48 bytes of the range is refused, naming the
missing addresses.
Fill bytes other than 00 and FF where the calculator writes those give a
warning, since
.B patch
replaces them.
.TP
.BI check " FILE"
Validates an Intel HEX file, or a saved HEX block (its first line, the
header, is skipped when it is not a record), and tells what it holds:
line endings, records, the data addresses and whether the configuration
range is complete.
A fault is reported with its line.
.SH OPTIONS
.TP
.BI \-\-thresholds " T1,...,T12"
The twelve LED thresholds, LED 1 first, each a decimal number or
hexadecimal with "$" or "0x"; each must be 1 or more.
Default {thresholds}.
.TP
.BI \-\-mode " N"
What the thresholds are measured in (default {mode}); a code is
{code constant} divided by the threshold and by the factor of the mode:
{mode list}
.TP
.BI \-\-filter " N"
The input RC filter (default {filter}), with the filter byte of each entry:
{filter list}
.TP
.BI \-\-peak " MS"
The glow/decay time of the peak indicator in milliseconds, 0 to {longest peak}
(default {peak}); its byte is the time divided by {peak step}, rounded.
.TP
.BI \-o " FILE\fR, " \-\-output " FILE"
For
.BR source ,
.B hex
and
.BR patch :
write
.I FILE
instead of standard output.
The new file is written beside
.I FILE
and moved over it only once it is complete, so an older
.I FILE
is never left cut.
.TP
.BI \-\-format " FORMAT"
For
.BR codes ,
.B read
and
.BR check :
.B text
(the default) or
.BR json :
one JSON object on standard output.
.B codes
and
.B read
give
.B leds
(twelve objects with
.BR led ,
.BR code ,
.B text
and
.BR threshold ,
the threshold null where no whole threshold gives the code),
.BR mode ,
.B filter
and
.BR peak ;
.B read
also
.BR options ,
the options that make
.B patch
write the configuration again, or null.
.TP
.B \-\-help
Prints a summary of the commands and options; after a command, that
command's own usage and options.
.TP
.B \-\-version
Prints the version.
.TP
.B \-\-
Ends the options: every later word is a file name, even one that starts
with "\-".
.SH DIAGNOSTICS
Bad input is reported on standard error in one line that names the file and
the line: a missing or unreadable file, a line that does not start with ":",
an odd number of digits or a character that is not a hexadecimal digit, a
byte count that does not match the line, a wrong checksum, an unknown record
type, data after the end-of-file record, a file without an end-of-file
record, or a configuration that does not fit the EEPROM bytes (a code above
FF).
No output file is created or changed then.
A code above 250 gives a warning only.
.SH EXIT STATUS
.TP
.B 0
Done.
.TP
.B 1
The output file could not be written: no permission, no room, another
program kept writing it for 5 s, or it changed since it was read.
.TP
.B 2
Bad input; a message on standard error and nothing written.
.SH EXAMPLES
Print the codes of thresholds in hertz:
.PP
.RS
.EX
korvix\-config codes \-\-mode 6 \e
    \-\-thresholds 10,20,30,40,50,60,70,80,90,100,110,120
.EE
.RE
.PP
Save the HEX block to paste by hand:
.PP
.RS
.EX
korvix\-config hex \-\-filter 3 \-\-peak 800 \-\-output Config_EEPROM_Korvix.txt
.EE
.RE
.PP
Write the configuration straight into the firmware's HEX file:
.PP
.RS
.EX
korvix\-config patch korvix.hex \-\-peak 800 \-\-output korvix.hex
.EE
.RE
.PP
Show the configuration that a HEX file holds, then write it into another one:
.PP
.RS
.EX
korvix\-config read korvix.hex
korvix\-config patch new.hex $(korvix\-config read korvix.hex | tail \-n 1) \e
    \-\-output new.hex
.EE
.RE
.PP
Check a HEX file before flashing it:
.PP
.RS
.EX
korvix\-config check korvix.hex
.EE
.RE
.SH SEE ALSO
The calculator window,
.BR korvix-calc (1),
found in the desktop menu as "Korvix Calc";
.BR srec_cat (1)
for other work on HEX files.
)roff";

}  // namespace

// Returns the whole page, which the program that makes it writes to a file. Numbers that the
// template spells out, such as the twelve LEDs, the 48 bytes under read and the 250 under
// DIAGNOSTICS, are plain text and do not follow the constants, so a change there needs an edit of
// the template as well. The template is a raw string, so its backslashes belong to roff and reach
// the page as they stand; doubling them as in an ordinary C++ string would change the markup.
std::string manualPage(std::string_view version) {
    // Each name has to match the words between the braces exactly, spaces included, so {mode} and
    // {mode list} are separate values; a name of the template that is not listed here would be
    // printed with its braces. The last address is inclusive: with 48 bytes it lies 47 after the
    // first, and without the subtraction the page would name the address just behind the range.
    // The peak step is the time of byte 1, because the page explains a time as the byte times that
    // step. The version passes through roffText before it lands in the quoted title line.
    return withValues(kPage, {
                                 {"version", roffText(version)},
                                 {"date", manualPageDate(kReleaseDate)},
                                 {"code constant", numberText(kCodeConstant)},
                                 {"eeprom bytes", std::to_string(kEepromByteCount)},
                                 {"range size", std::to_string(kConfigurationRangeSize)},
                                 {"first address", addressText(kConfigurationAddress)},
                                 {"last address",
                                  addressText(kConfigurationAddress + kConfigurationRangeSize - 1)},
                                 {"mode", std::to_string(kDefaultMode)},
                                 {"filter", std::to_string(kDefaultFilter)},
                                 {"peak", std::to_string(kDefaultPeakTime)},
                                 {"peak step", std::to_string(peakTimeOfByte(1))},
                                 {"longest peak", std::to_string(kLongestPeakTime)},
                                 {"thresholds", defaultThresholdsText()},
                                 {"mode list", modeList()},
                                 {"filter list", filterList()},
                             });
}

}  // namespace korvix::cli
