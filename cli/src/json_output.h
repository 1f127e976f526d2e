#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <array>
#include <filesystem>

#include "cli/arguments.h"
#include "firmware/configuration_changes.h"
#include "firmware/hex_summary.h"
#include "numbers/codes.h"

namespace korvix::cli {

// The values --format takes: text, the default, and json.
inline constexpr std::string_view kTextFormat = "text";
inline constexpr std::string_view kJsonFormat = "json";

// Whether the call asks for JSON (--format json) rather than text; any other
// format is a UsageError.
bool wantsJson(const CommandLine& line);

// A configuration as codes and read describe it.
struct SettingsReport {
    int mode = 0;
    Codes codes{};
    std::optional<int> filterIndex;  // none for a byte that is none of the entries
    int32_t filterByte = 0;
    int32_t peakTime = 0;
    int32_t peakByte = 0;
    // The options that make patch write it (read only): none when no options can.
    std::optional<std::string> options;
};

// One JSON object: "leds" (twelve objects {"led", "code", "text", "threshold"},
// the threshold null where no whole threshold gives the code), "mode",
// "filter" and "peak", and with withOptions the "options" of read (or null).
std::string configurationJson(const SettingsReport& report, bool withOptions);

// What check says as one JSON object: {"file", "valid": true, "kind", the
// line endings, counts of records and data bytes, the address span, the
// configuration range and the runs of addresses it misses} for a sound file, and
// {"file", "valid": false, "line", "message"} for a fault.
std::string hexSummaryJson(const std::string& name, const HexFileSummary& summary);
std::string hexFaultJson(const std::string& name, std::size_t line, const std::string& message);

// A file as JSON names it: as it was given, not as a message line shows it;
// "-" is "standard input".
std::string jsonFileName(const std::filesystem::path& file);

// What diff found, for comparisonJson.
struct ComparisonReport {
    std::array<std::string, 2> files;  // as jsonFileName gives them
    int mode = 0;
    ConfigurationChanges changes;
    bool sameProgram = true;
};

// What diff says as one JSON object: "files", "mode" (as codes gives it),
// "equal" (the configurations), "leds" (an object {"led", "before", "after"}
// for each LED whose code differs, each side {"code", "text", "switchesAt"},
// the value null for a code that stands for no threshold), "filter" and
// "peak" ({"before", "after"} or null when equal) and "sameProgram".
std::string comparisonJson(const ComparisonReport& report);

}  // namespace korvix::cli
