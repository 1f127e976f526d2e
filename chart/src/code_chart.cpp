#include "chart/code_chart.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "chart/chart_geometry.h"
#include "chart/installed_families.h"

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
constexpr int kLabelPixelHeight = 8;
constexpr int kCodeLineWidth = 2;
constexpr int kCodePointRadius = 3;
// The series are cut at the plot area; everything beyond this margin around
// it is left out before painting, so a point millions of pixels away (a code
// far outside the threshold range) never reaches the rasteriser.
constexpr double kSeriesMargin = 8.0;

// Cuts the segment from a to b to the rectangle (Liang-Barsky); false when
// nothing of it lies inside or a coordinate is not a number.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& area) {
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y())) {
        return false;
    }
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double enter = 0.0;
    double leave = 1.0;
    const double directions[4] = {-dx, dx, -dy, dy};
    const double distances[4] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(),
                                 area.bottom() - a.y()};
    for (int side = 0; side < 4; ++side) {
        if (directions[side] == 0.0) {
            if (distances[side] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = distances[side] / directions[side];
        if (directions[side] < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + enter * dx, start.y() + enter * dy);
    b = QPointF(start.x() + leave * dx, start.y() + leave * dy);
    return true;
}

void drawLabel(QPainter& painter, const AxisLabel& label) {
    // A large box around the anchor lets the alignment flags place the text.
    constexpr double kBox = 1000.0;
    QRectF box;
    int alignment = 0;
    switch (label.anchor) {
        case LabelAnchor::TopLeft:
            box = QRectF(label.x, label.y, kBox, kBox);
            alignment = Qt::AlignLeft | Qt::AlignTop;
            break;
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

void CodeChart::setVerticalRange(double minimum, double maximum) {
    if (minimum != m_model.verticalMinimum || maximum != m_model.verticalMaximum) {
        m_model.verticalMinimum = minimum;
        m_model.verticalMaximum = maximum;
        update();
    }
}

// Every label, threshold or LED number, is drawn in the chart's normal face
// with a character height of 8 pixels; the threshold labels are written short
// enough to fit (ChartGeometry).
QFont CodeChart::labelFont() {
    QFont font(QStringLiteral("Arial"));
    font.setFamilies(arialFamilies());
    font.setPixelSize(kLabelPixelHeight);
    return font;
}

ChartGeometry CodeChart::chartGeometry() const {
    const QSize area = size().expandedTo(QSize(1, 1));
    const QFontMetricsF metrics(labelFont());
    return ChartGeometry(m_model, area.width(), area.height(), [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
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
    painter.setFont(labelFont());
    for (const AxisLabel& label : geometry.horizontalLabels()) {
        drawLabel(painter, label);
    }
    for (const AxisLabel& label : geometry.verticalLabels()) {
        drawLabel(painter, label);
    }

    const QRect plotArea(geometry.left(), geometry.top(), geometry.plotWidth(),
                         geometry.plotHeight());
    const QRectF nearPlotArea =
        QRectF(plotArea).adjusted(-kSeriesMargin, -kSeriesMargin, kSeriesMargin, kSeriesMargin);
    painter.setClipRect(plotArea);

    const std::vector<PixelPoint>& line = geometry.points();
    QList<QLineF> segments;
    for (size_t i = 1; i < line.size(); ++i) {
        QPointF from(line[i - 1].x, line[i - 1].y);
        QPointF to(line[i].x, line[i].y);
        if (clipSegment(from, to, nearPlotArea)) {
            segments.append(QLineF(from, to));
        }
    }
    // Round caps make the separate segments join like one polyline.
    painter.setPen(
        QPen(colours.codeLine, kCodeLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLines(segments);

    painter.setPen(QPen(colours.codePoints, 1));
    painter.setBrush(colours.codePoints);
    for (const PixelPoint& point : geometry.points()) {
        if (nearPlotArea.contains(point.x, point.y)) {
            painter.drawEllipse(QPointF(point.x, point.y), kCodePointRadius, kCodePointRadius);
        }
    }

    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(text, 1));
    painter.drawRect(QRect(geometry.left(), geometry.top(), geometry.right() - geometry.left(),
                           geometry.bottom() - geometry.top()));
}

}  // namespace korvix
