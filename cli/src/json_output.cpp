/*
 * Writes the results of codes, read, check and diff as JSON text, and tells from the --format
 * option whether JSON is wanted at all. Each writer takes finished results, builds one object with
 * the small helpers at the top and ends in dumped, so indentation, encoding and the last newline
 * are the same for all. Keys come out in the order in which they are added, because the object
 * type is the ordered one.
 */
#include "json_output.h"

#include <nlohmann/json.hpp>

#include "file_messages.h"
#include "firmware/eeprom_image.h"
#include "numbers/code_text.h"
#include "numbers/codes.h"
#include "numbers/settings.h"
#include "numbers/tables.h"

namespace korvix::cli {
namespace {

using Json = nlohmann::ordered_json;

// A byte with its code text, as the text output writes it.
Json byteJson(int32_t byte) {
    // The library reads a braced list as an object when each item is a pair that starts with a
    // string. Callers add keys to the result, which then follow "byte" and "text".
    return {{"byte", byte}, {"text", codeText(byte)}};
}

// A factor as the tables give it: 60 rather than 60.0.
Json numberJson(double number) {
    // The cast drops the fraction, and comparing back shows whether there was one: 60.0 is written
    // as the integer 60, while 0.5 gives 0 and stays a double. The number has to lie within the
    // range of int64_t, as the cast is undefined outside it.
    const auto whole = static_cast<int64_t>(number);
    return static_cast<double>(whole) == number ? Json(whole) : Json(number);
}

// Addresses as runs of consecutive ones: [{"from": 16896, "to": 16911}, ...].
Json addressRangesJson(const std::vector<uint32_t>& addresses) {
    // Made an array at once, so that an empty list gives [] and not null, which a default Json
    // would be.
    Json ranges = Json::array();
    for (const AddressRun& run : addressRuns(addresses)) {
        // JSON has no hexadecimal numbers, so the addresses are decimal: 0x4200 is written as
        // 16896.
        ranges.push_back({{"from", run.first}, {"to", run.last}});
    }
    return ranges;
}

// The measurement mode as codes, read and diff give it.
Json modeJson(int index) {
    // The index is not checked here: it has to be a position in the mode table, and the cast would
    // turn a negative one into a huge one.
    const MeasurementMode& mode = kMeasurementModes[static_cast<std::size_t>(index)];
    return {{"index", index}, {"unit", mode.description}, {"factor", numberJson(mode.factor)}};
}

// One side of a changed byte: null where it has no configuration.
template <typename Describe>
Json sideJson(const std::optional<uint8_t>& byte, Describe describe) {
    return byte ? describe(*byte) : Json(nullptr);
}

// A name that is no UTF-8 has its broken bytes replaced, as JSON carries text only.
std::string dumped(const Json& json) {
    // The false leaves non-ASCII letters as UTF-8 instead of escaping them. The library's default
    // error handler would throw on a broken byte.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

bool wantsJson(const CommandLine& line) {
    const auto format = line.options.find("--format");
    // Without the option the answer is text. The comparison is exact, so "JSON" in capitals is
    // refused below like an unknown format.
    if (format == line.options.end() || format->second == kTextFormat) {
        return false;
    }
    if (format->second == kJsonFormat) {
        return true;
    }
    throw UsageError("--format: '" + format->second + "' is not a format (" +
                     std::string(kTextFormat) + " or " + std::string(kJsonFormat) + ")");
}

std::string configurationJson(const SettingsReport& report, bool withOptions) {
    const MeasurementMode& mode = kMeasurementModes[static_cast<std::size_t>(report.mode)];
    Json leds = Json::array();
    for (std::size_t i = 0; i < report.codes.size(); ++i) {
        // A code without a threshold keeps its object, with null in it, so the entry at position i
        // is LED i + 1 throughout.
        const std::optional<int32_t> threshold = thresholdForCode(report.codes[i], mode.factor);
        leds.push_back({{"led", i + 1},
                        {"code", report.codes[i]},
                        {"text", codeText(report.codes[i])},
                        {"threshold", threshold ? Json(*threshold) : Json(nullptr)}});
    }
    Json filter = byteJson(report.filterByte);
    filter["index"] = report.filterIndex ? Json(*report.filterIndex) : Json(nullptr);
    filter["entry"] =
        report.filterIndex
            ? Json(std::string(kFilterEntries[static_cast<std::size_t>(*report.filterIndex)]))
            : Json(nullptr);
    Json peak = byteJson(report.peakByte);
    peak["time"] = report.peakTime;
    Json json = {
        {"leds", leds},
        {"mode", modeJson(report.mode)},
        {"filter", filter},
        {"peak", peak},
    };
    // The key is absent when withOptions is false, and null when options were asked for but none
    // can give the configuration, so a reader can tell the two apart.
    if (withOptions) {
        json["options"] = report.options ? Json(*report.options) : Json(nullptr);
    }
    return dumped(json);
}

std::string hexSummaryJson(const std::string& name, const HexFileSummary& summary) {
    const auto optionalAddress = [](const std::optional<uint32_t>& address) {
        return address ? Json(*address) : Json(nullptr);
    };
    const char* endings = "none";
    // There is no default case, so a compiler can warn when a kind of line ending is added without
    // a word for it.
    switch (summary.lineEndings) {
        case HexFileSummary::LineEndings::None:
            break;
        case HexFileSummary::LineEndings::CrLf:
            endings = "CR LF";
            break;
        case HexFileSummary::LineEndings::Lf:
            endings = "LF";
            break;
        case HexFileSummary::LineEndings::Mixed:
            endings = "mixed";
            break;
    }
    const char* configuration = "absent";
    if (summary.configurationCoverage == HexFileSummary::Coverage::Complete) {
        configuration = "complete";
    } else if (summary.configurationCoverage == HexFileSummary::Coverage::Incomplete) {
        configuration = "incomplete";
    }
    // "valid" is fixed to true here and to false in hexFaultJson, so a reader can tell by that one
    // key which set of keys the object has.
    const Json json = {
        {"file", name},
        {"valid", true},
        {"kind", summary.savedBlock ? "HEX block" : "Intel HEX file"},
        {"headerLine", summary.savedBlock ? Json(summary.headerLine) : Json(nullptr)},
        {"lineEndings", endings},
        {"records", summary.records},
        {"dataRecords", summary.dataRecords},
        {"dataBytes", summary.dataBytes},
        {"lowestAddress", optionalAddress(summary.lowestAddress)},
        {"highestAddress", optionalAddress(summary.highestAddress)},
        {"configuration", configuration},
        {"missingAddresses", addressRangesJson(summary.missingAddresses)},
    };
    return dumped(json);
}

std::string hexFaultJson(const std::string& name, std::size_t line, const std::string& message) {
    const Json json = {{"file", name}, {"valid", false}, {"line", line}, {"message", message}};
    return dumped(json);
}

std::string jsonFileName(const std::filesystem::path& file) {
    // u8string holds char8_t units, which a std::string does not take over directly, so they are
    // copied one by one.
    const std::u8string name = file.u8string();
    return file == "-" ? inputName(file) : std::string(name.begin(), name.end());
}

std::string comparisonJson(const ComparisonReport& report) {
    const double factor = kMeasurementModes[static_cast<std::size_t>(report.mode)].factor;
    const auto code = [factor](uint8_t byte) {
        const std::optional<int32_t> switchesAt = effectiveThreshold(byte, factor);
        return Json{{"code", byte},
                    {"text", codeText(byte)},
                    {"switchesAt", switchesAt ? Json(*switchesAt) : Json(nullptr)}};
    };
    const auto filter = [](uint8_t byte) {
        // configurationJson gets the index with its report; here each side has only its byte, so
        // the index is looked up from it.
        const std::optional<int> index = filterIndexOfByte(byte);
        Json json = byteJson(byte);
        json["index"] = index ? Json(*index) : Json(nullptr);
        json["entry"] = index ? Json(std::string(kFilterEntries[static_cast<std::size_t>(*index)]))
                              : Json(nullptr);
        return json;
    };
    const auto peak = [](uint8_t byte) {
        Json json = byteJson(byte);
        json["time"] = peakTimeOfByte(byte);
        return json;
    };
    // null can stand at two levels: for the whole change when the two files agree, and for one
    // side when that file has no byte there.
    const auto change = [](const std::optional<ByteChange>& byteChange, const auto& describe) {
        return byteChange ? Json{{"before", sideJson(byteChange->before, describe)},
                                 {"after", sideJson(byteChange->after, describe)}}
                          : Json(nullptr);
    };
    Json leds = Json::array();
    // The list holds changed LEDs only, so the position in the array does not tell the LED and
    // each object carries its number.
    for (const LedChange& led : report.changes.leds) {
        leds.push_back({{"led", led.led},
                        {"before", sideJson(led.code.before, code)},
                        {"after", sideJson(led.code.after, code)}});
    }
    const Json json = {
        {"files", report.files},
        {"mode", modeJson(report.mode)},
        {"equal", report.changes.empty()},
        {"leds", leds},
        {"filter", change(report.changes.filter, filter)},
        {"peak", change(report.changes.peak, peak)},
        {"sameProgram", report.sameProgram},
    };
    return dumped(json);
}

}  // namespace korvix::cli
