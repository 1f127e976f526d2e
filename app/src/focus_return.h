#pragma once

#include <QPointer>
#include <QWidget>

namespace korvix {

// Gives the keyboard back to the window and to the control that had the focus
// when a dialog is over. A window manager may leave no window active after a
// dialog that had a question of its own (the replace question), and the
// user's next keys would be lost until a click.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* window);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

}  // namespace korvix
