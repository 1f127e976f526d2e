#include "picture_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace korvix {

void PictureLabel::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Lines of the window per strip: with a few spans a line, well under the
    // toolkit's hundred.
    constexpr int kStripLines = 16;
    const qreal ratio = picture.devicePixelRatio();
    const QPoint origin = contentsRect().topLeft();
    const QRect shown =
        QRect(origin, picture.deviceIndependentSize().toSize()) & event->rect() & contentsRect();
    QPainter painter(this);
    for (int top = shown.top(); top <= shown.bottom(); top += kStripLines) {
        const QRectF strip(shown.left(), top, shown.width(),
                           std::min(kStripLines, shown.bottom() + 1 - top));
        painter.drawPixmap(strip, picture,
                           QRectF((strip.topLeft() - origin) * ratio, strip.size() * ratio));
    }
}

}  // namespace korvix
