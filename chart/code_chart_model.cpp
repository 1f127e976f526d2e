/*
 * Stores the chart's two series, which hold equal points because clearing and adding go to both; x
 * continues from the last stored point.
 */
#include "chart/code_chart_model.h"

namespace korvix {

void ChartSeries::add(double y) {
    const double x = m_points.empty() ? 0.0 : m_points.back().x + 1.0;
    m_points.push_back({x, y});
}

void CodeChartModel::clearSeries() {
    m_codeLine.clear();
    m_codePoints.clear();
}

void CodeChartModel::addPoint(std::optional<int32_t> value) {
    const double y = value ? static_cast<double>(*value) : 0.0;
    m_codePoints.add(y);
    m_codeLine.add(y);
}

}  // namespace korvix
