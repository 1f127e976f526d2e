#pragma once

#include <QObject>

class QEvent;

namespace korvix {

// Shows the tooltips of the controls it watches inside their window: a
// tooltip that would run past the window's right or bottom edge is moved left
// or up, as far as the window is wider and taller than the tooltip.
class TooltipPlacement : public QObject {
    Q_OBJECT
public:
    explicit TooltipPlacement(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace korvix
