#include "wheel_needs_focus.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace korvix {

WheelNeedsFocus::WheelNeedsFocus(QWidget* control) : QObject(control), m_control(control) {}

void WheelNeedsFocus::guard(QWidget* control) {
    auto* guard = new WheelNeedsFocus(control);
    control->installEventFilter(guard);
    // The wheel over a memo reaches its view, not the memo itself.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        area->viewport()->installEventFilter(guard);
    }
    if (control->focusPolicy() == Qt::WheelFocus) {
        control->setFocusPolicy(Qt::StrongFocus);
    }
}

bool WheelNeedsFocus::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::Wheel || m_control->hasFocus()) {
        return false;
    }
    // Not taken here: the event goes on to the widgets below, up to the page.
    event->ignore();
    return true;
}

}  // namespace korvix
