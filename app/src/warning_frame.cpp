#include "warning_frame.h"

#include <QPainter>

#include "app/window_style.h"

namespace korvix {

WarningFrame::WarningFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WarningFrame::paintEvent(QPaintEvent*) {
    // Red on the window's face, lightened where a dark face would swallow it;
    // the black edge only on a light face, where it can be seen.
    const QPalette& colours = palette();
    QPainter painter(this);
    painter.fillRect(rect(), distinctOn(QColor(255, 0, 0), colours.color(QPalette::Window), 3.0));
    if (!isDarkPalette(colours)) {
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace korvix
