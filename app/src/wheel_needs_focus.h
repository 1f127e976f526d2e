#pragma once

#include <QObject>

class QWidget;

namespace korvix {

// Keeps the mouse wheel from changing a control the user has not given the
// focus (by a click or by Tab): a list would otherwise change its entry, and
// every code with it, under a pointer that only passed over it while the user
// scrolled the page. Without the focus the wheel goes on to the page, which
// scrolls. Controls that take the focus from the wheel itself take it from a
// click or Tab only.
class WheelNeedsFocus : public QObject {
public:
    // Guards the control (and the view of a control that scrolls its content).
    static void guard(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelNeedsFocus(QWidget* control);

    QWidget* m_control;
};

}  // namespace korvix
