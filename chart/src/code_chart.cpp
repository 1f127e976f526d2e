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

const QColor kGridColour(0xC0, 0xC0, 0xC0);
const QColor kLabelColour(Qt::black);
const QColor kFrameColour(Qt::black);
const QColor kCodeLineColour(0xFF, 0x00, 0x00);
const QColor kCodePointsColour(0x00, 0x00, 0xFF);
constexpr int kCodeLineWidth = 2;

void drawLabel(QPainter& painter, const AxisLabel& label) {
    // A large box around the anchor lets the alignment flags place the text.
    constexpr double kBox = 1000.0;
    QRectF box;
    int alignment = 0;
    switch (label.anchor) {
        case LabelAnchor::TopCentre:
            box = QRectF(label.x - kBox / 2, label.y, kBox, kBox);
            alignment = Qt::AlignHCenter | Qt::AlignTop;
            break;
        case LabelAnchor::RightCentre:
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Code chart"));
}

void CodeChart::setPoints(const std::vector<std::optional<int32_t>>& points) {
    std::vector<double> values = chartPointValues(points);
    if (values != m_model.pointValues) {
        m_model.pointValues = std::move(values);
        update();
    }
}

ChartGeometry CodeChart::chartGeometry() const {
    const QSize area = size().expandedTo(QSize(1, 1));
    const QFontMetricsF metrics(font());
    LabelMetrics labels;
    labels.height = metrics.height();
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

    painter.fillRect(QRect(QPoint(0, 0), area), palette().color(QPalette::Button));

    const QPen gridPen(kGridColour, 1, Qt::DotLine, Qt::FlatCap);
    painter.setPen(gridPen);
    for (const int x : geometry.verticalGridLines()) {
        painter.drawLine(x, geometry.top(), x, geometry.bottom());
    }
    for (const int y : geometry.horizontalGridLines()) {
        painter.drawLine(geometry.left(), y, geometry.right(), y);
    }

    painter.setPen(kLabelColour);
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
        QPen(kCodeLineColour, kCodeLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);

    painter.setPen(QPen(kCodePointsColour, 1));
    painter.setBrush(kCodePointsColour);
    for (const PixelPoint& point : points) {
        painter.drawEllipse(QPointF(point.x, point.y), ChartGeometry::kDotRadius,
                            ChartGeometry::kDotRadius);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrameColour, 1));
    painter.drawRect(QRect(geometry.left(), geometry.top(), geometry.right() - geometry.left(),
                           geometry.bottom() - geometry.top()));
}

}  // namespace korvix
