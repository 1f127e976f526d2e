#pragma once

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/code_chart_model.h"

class QPaintEvent;

namespace korvix {

// The code chart under the threshold column: for LED 1 to LED 12 the threshold
// each computed EEPROM code really stands for, as a red line with blue dots over
// a dotted grid. The setters store a whole value and ask for a repaint; the
// geometry is worked out by ChartGeometry and only painted here. It takes no
// mouse or keyboard input besides the focus on a click.
class CodeChart : public QWidget {
    Q_OBJECT
public:
    explicit CodeChart(QWidget* parent = nullptr);

    // All points at once; a point without a value lies at y 0.
    void setPoints(const std::vector<std::optional<int32_t>>& points);
    // A bound of 0.0 follows the smallest or largest point value.
    void setVerticalRange(double minimum, double maximum);

    const CodeChartModel& model() const { return m_model; }
    // The face of the axis labels.
    static QFont labelFont();
    // What the chart draws at its present size, the labels measured in their face.
    ChartGeometry chartGeometry() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CodeChartModel m_model;
};

}  // namespace korvix
