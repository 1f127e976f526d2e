#include "tooltip_placement.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace korvix {

bool TooltipPlacement::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || control == nullptr || control->toolTip().isEmpty()) {
        return QObject::eventFilter(watched, event);
    }
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), control->toolTip(), control);
    const QRect window = control->window()->frameGeometry();
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (tip->inherits("QTipLabel") && tip->isVisible()) {
            // Windows' own style gives the tip its theme's text colour when it
            // polishes it (grey on white under some themes): the tip keeps the
            // window's black on white.
            tip->setPalette(QToolTip::palette());
            const QRect shown = tip->frameGeometry();
            tip->move(
                std::max(window.left(), std::min(shown.left(), window.right() + 1 - shown.width())),
                std::max(window.top(),
                         std::min(shown.top(), window.bottom() + 1 - shown.height())));
        }
    }
    return true;
}

}  // namespace korvix
