#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "firmware/intel_hex.h"

namespace korvix {

// What check says about a sound Intel HEX file or saved HEX block, as values:
// korvix-config prints its lines from this, and any other form can be made
// from the same values.
struct HexFileSummary {
    enum class LineEndings { None, CrLf, Lf, Mixed };
    enum class Coverage { Complete, Absent, Incomplete };

    bool savedBlock = false;  // its header line was skipped
    std::size_t headerLine = 0;
    LineEndings lineEndings = LineEndings::None;
    std::size_t crLfEndings = 0;
    std::size_t lfEndings = 0;
    std::size_t records = 0;
    std::size_t dataRecords = 0;
    std::size_t dataBytes = 0;  // of the data records only
    std::optional<uint32_t> lowestAddress;
    std::optional<uint32_t> highestAddress;
    // How much of the range at 0x4200 the records hold.
    Coverage configurationCoverage = Coverage::Absent;
    // The addresses of the range at 0x4200 that no record holds.
    std::vector<uint32_t> missingAddresses;
};

// The summary of a file read with at least the configuration range kept.
HexFileSummary summarizeHexFile(const HexFile& file);

}  // namespace korvix
