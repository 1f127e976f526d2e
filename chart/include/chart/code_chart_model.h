#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvix {

// What the code chart shows: the threshold each EEPROM code stands for, as a
// red line and blue dots through the same points. Point k lies at x = k, so
// after a calculation the thirteen points run from x 0 (LED 1 once more, left
// of LED 1 and not drawn) to x 12. The horizontal range is fixed at LED 1 to
// LED 12; the vertical range follows the points drawn (ChartGeometry).
struct CodeChartModel {
    static constexpr double kHorizontalMinimum = 1.0;
    static constexpr double kHorizontalMaximum = 12.0;

    std::vector<double> pointValues;

    bool operator==(const CodeChartModel&) const = default;
};

// The y of each chart point; a point without a value lies at 0.
std::vector<double> chartPointValues(const std::vector<std::optional<int32_t>>& points);

}  // namespace korvix
