/*
 * Paints a row of round LEDs from an array of states, scaled to the widget's present size. setLeds
 * stores a new array and asks for a repaint; paintEvent later reads that array and draws each LED
 * by its state. The colour comes from the LED's position, not from its state.
 */
#include "led_bar.h"

#include <QPainter>
#include <QPainterPath>

namespace korvix {
namespace {

QColor litColour(LedColour colour) {
    switch (colour) {
        case LedColour::Green:
            return QColor(0x2e, 0xe8, 0x3c);
        case LedColour::Yellow:
            return QColor(0xff, 0xd8, 0x1a);
        case LedColour::Red:
            break;
    }
    return QColor(0xff, 0x30, 0x24);
}

// An unlit LED: its colour, barely.
QColor darkColour(LedColour colour) {
    const QColor lit = litColour(colour);
    // Integer division keeps a sixth of each channel: green (46, 232, 60) becomes (7, 38, 10).
    return QColor(lit.red() / 6, lit.green() / 6, lit.blue() / 6);
}

}  // namespace

LedBar::LedBar(QWidget* parent) : QWidget(parent) {
    m_leds.fill(LedState::Dark);
}

void LedBar::setLeds(const std::array<LedState, kLedCount>& leds) {
    if (leds == m_leds) {
        return;
    }
    m_leds = leds;
    // This only queues a paint, so several changes in one pass of the event loop end in one
    // repaint with the last states.
    update();
}

void LedBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal cell = static_cast<qreal>(width()) / kLedCount;
    // The smaller of cell width and height decides, less 4 pixels so that the outline has room. At
    // 360 by 24 a cell is 30 wide and the disc min(26, 20) = 20.
    const qreal diameter = std::min(cell - 4.0, static_cast<qreal>(height()) - 4.0);
    const QColor outline = palette().color(QPalette::WindowText);
    const QColor ring = palette().color(QPalette::Mid);
    for (int i = 0; i < kLedCount; ++i) {
        // ledColour counts from 1, the array from 0.
        const LedColour colour = ledColour(i + 1);
        const QPointF centre(cell * (i + 0.5), height() / 2.0);
        const QRectF disc(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
        switch (m_leds[static_cast<std::size_t>(i)]) {
            case LedState::Lit: {
                painter.setPen(QPen(outline, 2.0));
                painter.setBrush(litColour(colour));
                painter.drawEllipse(disc);
                // A glint: the LED shines.
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 255, 255, 200));
                painter.drawEllipse(QRectF(disc.x() + diameter * 0.22, disc.y() + diameter * 0.18,
                                           diameter * 0.3, diameter * 0.22));
                break;
            }
            case LedState::Dark:
                painter.setPen(QPen(ring, 1.0));
                painter.setBrush(darkColour(colour));
                // A pixel smaller on every side than a lit disc: 20 becomes 18.
                painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
                break;
            case LedState::NoThreshold:
            case LedState::Refused: {
                const bool refused = m_leds[static_cast<std::size_t>(i)] == LedState::Refused;
                // The painter still holds the brush of the LED before; without this the ring would
                // be filled.
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(outline, 1.0, Qt::DashLine));
                painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
                // A solid pen again, or the short bar would be drawn in dashes.
                painter.setPen(QPen(outline, 1.5));
                if (refused) {
                    QFont mark = font();
                    mark.setPixelSize(static_cast<int>(diameter * 0.7));
                    mark.setBold(true);
                    painter.setFont(mark);
                    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
                } else {
                    painter.drawLine(QPointF(disc.left() + diameter * 0.25, centre.y()),
                                     QPointF(disc.right() - diameter * 0.25, centre.y()));
                }
                break;
            }
        }
    }
}

}  // namespace korvix
