#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvix {

// One point of a chart series: x counts the points added since the last clear
// (0, 1, 2, ...), y is the threshold that the EEPROM code stands for.
struct ChartPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const ChartPoint&) const = default;
};

// An ordered list of points; each new point lies one step right of the previous one.
class ChartSeries {
public:
    void clear() { m_points.clear(); }
    void add(double y);
    const std::vector<ChartPoint>& points() const { return m_points; }

private:
    std::vector<ChartPoint> m_points;
};

// What the code chart shows: the red line and the blue dots through the threshold
// each code produces, and the vertical range (thresholds 1 and 12 after a
// calculation). A vertical bound of exactly 0.0 is automatic: it follows the
// smallest or largest point value when the chart is drawn. The horizontal range
// is fixed at LED 1 to LED 12.
class CodeChartModel {
public:
    static constexpr double kHorizontalMinimum = 1.0;
    static constexpr double kHorizontalMaximum = 12.0;

    void setVerticalMinimum(double value) { m_verticalMinimum = value; }
    void setVerticalMaximum(double value) { m_verticalMaximum = value; }
    double verticalMinimum() const { return m_verticalMinimum; }
    double verticalMaximum() const { return m_verticalMaximum; }

    // Empties CodeLine, then CodePoints.
    void clearSeries();
    // Appends one point to CodePoints, then to CodeLine; a point without a
    // value lies at y 0.0.
    void addPoint(std::optional<int32_t> value);

    const ChartSeries& codeLine() const { return m_codeLine; }
    const ChartSeries& codePoints() const { return m_codePoints; }

private:
    double m_verticalMinimum = 0.0;
    double m_verticalMaximum = 256.0;
    ChartSeries m_codeLine;
    ChartSeries m_codePoints;
};

}  // namespace korvix
