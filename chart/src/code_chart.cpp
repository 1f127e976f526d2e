/*
 * Paints the chart from a stored model and keeps nothing else between paints. Setting points
 * converts them to doubles and schedules a repaint when they differ from the model. Each paint
 * builds a fresh geometry from the model, the current size and the current font, so resizing or a
 * new font leaves no stale positions. The layers then go down in a fixed order: background, grid,
 * labels, line, dots, frame.
 */
#include "chart/code_chart.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include "chart/chart_geometry.h"

namespace korvix {

namespace {

// The red line and blue dots on a light face; on a dark face (a dark desktop
// scheme) lighter tints of both, which stand out from it by 3:1 and more.
// Labels and frame take the face's text colour.
struct ChartColours {
    QColor grid;
    QColor codeLine;
    QColor codePoints;
};
const ChartColours kOnLightFace{QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0x00, 0x00),
                                QColor(0x00, 0x00, 0xFF)};
const ChartColours kOnDarkFace{QColor(0x70, 0x70, 0x70), QColor(0xFF, 0x60, 0x60),
                               QColor(0x66, 0xAA, 0xFF)};
constexpr int kCodeLineWidth = 2;

void drawLabel(QPainter& painter, const AxisLabel& label) {
    // A large box around the anchor lets the alignment flags place the text.
    constexpr double kBox = 1000.0;
    QRectF box;
    int alignment = 0;
    switch (label.anchor) {
        case LabelAnchor::TopCentre:
            // With the anchor at (100, 200) the box runs from x -400 to 600 and starts at y 200,
            // so the text is centred on 100 and hangs below 200.
            box = QRectF(label.x - kBox / 2, label.y, kBox, kBox);
            alignment = Qt::AlignHCenter | Qt::AlignTop;
            break;
        case LabelAnchor::RightCentre:
            // The box ends at the anchor, so labels of different widths line up on their right
            // edges.
            box = QRectF(label.x - kBox, label.y - kBox / 2, kBox, kBox);
            alignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
    }
    painter.drawText(box, alignment | Qt::TextDontClip | Qt::TextSingleLine,
                     QString::fromStdString(label.text));
}

}  // namespace

CodeChart::CodeChart(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
    // Qt no longer clears the background before a paint, so paintEvent must cover the whole
    // control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Code chart"));
}

void CodeChart::setPoints(const std::vector<std::optional<int32_t>>& points) {
    std::vector<double> values = chartPointValues(points);
    // A point without a value has become 0.0 by now, so changing it to a real 0 causes no repaint.
    if (values != m_model.pointValues) {
        m_model.pointValues = std::move(values);
        update();
    }
}

ChartGeometry CodeChart::chartGeometry() const {
    // A control without width or height still counts as one pixel each way; paintEvent applies the
    // same minimum.
    const QSize area = size().expandedTo(QSize(1, 1));
    const QFontMetricsF metrics(font());
    LabelMetrics labels;
    labels.height = metrics.height();
    // Holds the local metrics by reference, so it may be called only until this function returns;
    // ChartGeometry measures labels only while it is being constructed.
    labels.width = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    return ChartGeometry(m_model, area.width(), area.height(), labels);
}

QSize CodeChart::sizeHint() const {
    return {270, 240};
}

void CodeChart::paintEvent(QPaintEvent*) {
    const QSize area = size().expandedTo(QSize(1, 1));
    const ChartGeometry geometry = chartGeometry();
    QPainter painter(this);

    const QColor face = palette().color(QPalette::Button);
    const QColor text = palette().color(QPalette::ButtonText);
    // Dark means darker than its own text, not below a fixed lightness; a tie takes the light set.
    const ChartColours& colours = face.lightness() < text.lightness() ? kOnDarkFace : kOnLightFace;
    painter.fillRect(QRect(QPoint(0, 0), area), face);

    const QPen gridPen(colours.grid, 1, Qt::DotLine, Qt::FlatCap);
    painter.setPen(gridPen);
    for (const int x : geometry.verticalGridLines()) {
        painter.drawLine(x, geometry.top(), x, geometry.bottom());
    }
    for (const int y : geometry.horizontalGridLines()) {
        painter.drawLine(geometry.left(), y, geometry.right(), y);
    }

    painter.setPen(text);
    for (const AxisLabel& label : geometry.horizontalLabels()) {
        drawLabel(painter, label);
    }
    for (const AxisLabel& label : geometry.verticalLabels()) {
        drawLabel(painter, label);
    }

    // Every point lies inside the frame with room for its dot (ChartGeometry).
    const std::vector<PixelPoint>& points = geometry.points();
    QPolygonF line;
    for (const PixelPoint& point : points) {
        line.append(QPointF(point.x, point.y));
    }
    painter.setPen(
        QPen(colours.codeLine, kCodeLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The line goes down before the dots, so they stay whole on top of it.
    painter.drawPolyline(line);

    painter.setPen(QPen(colours.codePoints, 1));
    painter.setBrush(colours.codePoints);
    for (const PixelPoint& point : points) {
        painter.drawEllipse(QPointF(point.x, point.y), ChartGeometry::kDotRadius,
                            ChartGeometry::kDotRadius);
    }

    // Without this the frame's rectangle would be filled with the dots' colour and hide the chart.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(text, 1));
    // A one-pixel outline reaches one pixel past the given size: left 40 and right 260 give width
    // 220, with the edges drawn at exactly 40 and 260.
    painter.drawRect(QRect(geometry.left(), geometry.top(), geometry.right() - geometry.left(),
                           geometry.bottom() - geometry.top()));
}

}  // namespace korvix
