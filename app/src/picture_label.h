#pragma once

#include <QLabel>

namespace korvix {

// A label that shows its picture unscaled from its top left corner, drawn in
// strips a few lines high. Where other controls lie over the picture, the
// toolkit blends it span by span, and a draw of more than about a hundred
// spans is shared out to threads that it starts for that and keeps (about a
// megabyte of memory at start-up): a strip stays below that.
class PictureLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvix
