#pragma once

#include "firmware/eeprom_image.h"
#include "texts/screen_text.h"

// What keeps a firmware's configuration, opened in one unit, from being
// entered again: worded once for the window and korvix-config. Each front end
// gives the values in its own notation (a code "4E" or "$4E", a unit "mode 3"
// or the mode list's entry) and puts the clauses into its own sentence.
namespace korvix {

// "no configuration at 0x4200-0x422F: no record holds 0x4200-0x4207": the
// range and the addresses no record covers.
ScreenText noConfigurationText(const ConfigurationReading& reading);

// "LED 3 has the code 4E, which no whole threshold gives in mode 6".
ScreenText unreachableCodeText(int led, ScreenText code, ScreenText unit);

// "the filter byte 05 is none of the eight filter entries (01, 02, 04 ... 80)".
ScreenText unknownFilterByteText(ScreenText filterByte);

// "(modes 0 and 1 give every code from 01 to FF)": the units in which every code
// has a threshold, the way out of an unreachable code.
ScreenText everyCodeUnitsText(ScreenText units);

}  // namespace korvix
