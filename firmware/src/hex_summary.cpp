/*
 * Condenses a read HEX file into its line endings, record and address totals, and how much of the
 * firmware configuration it holds. The totals were gathered while reading; only the coverage is
 * worked out here, through readFirmwareConfiguration().
 */
#include "firmware/hex_summary.h"

#include "firmware/eeprom_image.h"

namespace korvix {

HexFileSummary summarizeHexFile(const HexFile& file) {
    const HexTotals& totals = file.totals;
    HexFileSummary summary;
    summary.savedBlock = file.headerLine.has_value();
    summary.headerLine = file.headerLine.value_or(0);
    summary.crLfEndings = totals.crLfEndings;
    summary.lfEndings = totals.lfEndings;
    // Must be tested before the single kinds, which would also match a mixed file. A file without
    // any line break sets nothing here and keeps the summary's initial value.
    if (totals.crLfEndings > 0 && totals.lfEndings > 0) {
        summary.lineEndings = HexFileSummary::LineEndings::Mixed;
    } else if (totals.crLfEndings > 0) {
        summary.lineEndings = HexFileSummary::LineEndings::CrLf;
    } else if (totals.lfEndings > 0) {
        summary.lineEndings = HexFileSummary::LineEndings::Lf;
    }
    summary.records = totals.records;
    summary.dataRecords = totals.dataRecords;
    summary.dataBytes = totals.dataBytes;
    summary.lowestAddress = totals.lowestAddress;
    summary.highestAddress = totals.highestAddress;
    const ConfigurationReading reading = readFirmwareConfiguration(file);
    summary.missingAddresses = reading.missingAddresses;
    if (reading.configuration) {
        summary.configurationCoverage = HexFileSummary::Coverage::Complete;
    } else if (reading.missingAddresses.size() == kConfigurationRangeSize) {
        // Every address of the range is missing, as opposed to some of them below.
        summary.configurationCoverage = HexFileSummary::Coverage::Absent;
    } else {
        summary.configurationCoverage = HexFileSummary::Coverage::Incomplete;
    }
    return summary;
}

}  // namespace korvix
