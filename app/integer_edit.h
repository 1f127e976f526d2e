#pragma once

#include <QLineEdit>

#include "calc/integer_box.h"

namespace korvix {

// An edit box that holds an integer: a threshold or the peak time. Every change
// the user makes (typing, deleting, pasting, undo) goes through IntegerBox: an
// integer is kept and reported, a bad character brings the last good text and
// caret back, an emptied box shows "0", and an entry under way ("-", "+", "$",
// "0x") stays as it is. Only an accepted integer is reported.
class IntegerEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit IntegerEdit(const QString& initialText, QWidget* parent = nullptr);

signals:
    // The user left an integer in the box (it may equal the one before).
    void valueAccepted(int value);

private:
    void onTextEdited(const QString& text);

    IntegerBox m_box;
};

}  // namespace korvix
