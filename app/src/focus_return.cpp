/*
 * The constructor notes the focused control; the destructor hands the focus back, skipping a
 * window or control that was destroyed or hidden meanwhile.
 */
#include "focus_return.h"

namespace korvix {

FocusReturn::FocusReturn(QWidget* window) : m_window(window), m_control(window->focusWidget()) {}

FocusReturn::~FocusReturn() {
    if (m_window == nullptr || !m_window->isVisible()) {
        return;
    }
    m_window->activateWindow();
    if (m_control != nullptr && m_control->isVisible() && m_control->isEnabled()) {
        m_control->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace korvix
