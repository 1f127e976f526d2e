#pragma once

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
// a dotted grid. The setter stores a whole value and asks for a repaint; the
// geometry is worked out by ChartGeometry and only painted here. The labels
// are drawn in the control's face, which it takes from the window (the face
// of the window's labels). It takes no mouse or keyboard input besides the
// focus on a click.
class CodeChart : public QWidget {
    Q_OBJECT
public:
    explicit CodeChart(QWidget* parent = nullptr);

    // All points at once; a point without a value lies at y 0.
    void setPoints(const std::vector<std::optional<int32_t>>& points);

    const CodeChartModel& model() const { return m_model; }
    // What the chart draws at its present size, the labels measured in its face.
    ChartGeometry chartGeometry() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CodeChartModel m_model;
};

}  // namespace korvix
