#pragma once

#include <QWidget>

namespace korvix {

// A red rectangle with a thin black outline that lies under an input box and
// shows around it when the box's value is out of range.
class WarningFrame : public QWidget {
public:
    explicit WarningFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvix
