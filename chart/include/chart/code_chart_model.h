#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvix {

// What the code chart shows: the threshold each EEPROM code stands for, as a
// red line and blue dots through the same points, and the vertical range
// (thresholds 1 and 12 after a calculation). Point k lies at x = k, so after a
// calculation the thirteen points run from x 0 (LED 1 once more, left of the
// plotted range) to x 12. A vertical bound of exactly 0.0 is automatic: it
// follows the smallest or largest point value when the chart is drawn. The
// horizontal range is fixed at LED 1 to LED 12.
struct CodeChartModel {
    static constexpr double kHorizontalMinimum = 1.0;
    static constexpr double kHorizontalMaximum = 12.0;

    std::vector<double> pointValues;
    double verticalMinimum = 0.0;
    double verticalMaximum = 256.0;

    bool operator==(const CodeChartModel&) const = default;
};

// The y of each chart point; a point without a value lies at 0.
std::vector<double> chartPointValues(const std::vector<std::optional<int32_t>>& points);

}  // namespace korvix
