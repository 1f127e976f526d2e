/*
 * Builds the translatable messages about a firmware's configuration from fixed sentences with
 * numbered places. The arg calls follow the order of those numbers, so a new place needs its call
 * at the matching position. Values that are themselves screen texts are moved in, not turned into
 * strings here.
 */
#include "firmware/configuration_texts.h"

#include <utility>

namespace korvix {

ScreenText noConfigurationText(const ConfigurationReading& reading) {
    return KORVIX_TR("Configuration", "no configuration at %1: no record holds %2")
        .arg(configurationRangeText())
        .arg(addressRangesText(reading.missingAddresses));
}

ScreenText unreachableCodeText(int led, ScreenText code, ScreenText unit) {
    return KORVIX_TR("Configuration",
                     "LED %1 has the code %2, which no whole threshold gives in %3")
        .arg(led)
        .arg(std::move(code))
        .arg(std::move(unit));
}

ScreenText unknownFilterByteText(ScreenText filterByte) {
    return KORVIX_TR("Configuration",
                     "the filter byte %1 is none of the eight filter entries (01, 02, 04 ... 80)")
        .arg(std::move(filterByte));
}

ScreenText everyCodeUnitsText(ScreenText units) {
    return KORVIX_TR("Configuration", "(%1 give every code from 01 to FF)").arg(std::move(units));
}

}  // namespace korvix
