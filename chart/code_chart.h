#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "chart/code_chart_model.h"

class QPaintEvent;

namespace korvix {

// The code chart under the threshold column: for LED 1 to LED 12 the threshold
// each computed EEPROM code really stands for, as a red line with blue dots over
// a dotted grid. The setters only store and ask for a repaint (they run many
// times per keystroke); the geometry is worked out and painted when the window
// paints. It takes no mouse or keyboard input besides the focus on a click.
class CodeChart : public QWidget {
    Q_OBJECT
public:
    explicit CodeChart(QWidget* parent = nullptr);

    // 0.0 makes the bound follow the smallest or largest point value.
    void setVerticalMinimum(double value);
    void setVerticalMaximum(double value);
    // Empties both series (CodeLine, then CodePoints) without a repaint of its own.
    void clearSeries();
    // Appends one point to CodePoints, then to CodeLine; no value lies at y 0.0.
    void addPoint(std::optional<int32_t> value);

    const CodeChartModel& model() const { return m_model; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPicture();

    CodeChartModel m_model;
    QFont m_labelFont;
    // The off-screen picture of the whole control, remade when the size changes.
    QPixmap m_picture;
};

}  // namespace korvix
