#pragma once

#include <QLineEdit>
#include <cstdint>
#include <optional>

#include "numbers/integer_box.h"

namespace korvix {

// An edit box that holds an integer: a threshold or the peak time. Every change
// the user makes (typing, deleting, pasting, undo, a drop) is judged by
// judgeBoxEdit before it is made: an integer is taken and reported, an entry
// under way (an emptied box, "-", "+", "$", "0x") is taken and reported as no
// number, and any other edit is refused and changes nothing, so that the text,
// the caret and the selection stay for the next key to replace.
class IntegerEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit IntegerEdit(const QString& initialText, QWidget* parent = nullptr);

    // The box's value: the integer its text reads as, none while it holds no
    // integer (an entry under way such as "-").
    std::optional<int32_t> value() const { return m_value; }
    // Shows an integer the program puts in (a threshold read from a firmware),
    // without reporting it.
    void setValue(int32_t value);

protected:
    // A pasted text loses its leading and trailing blanks and line breaks before
    // the box reads it: "2600\n" copied from a spreadsheet is 2600.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

signals:
    // The user changed the box's text: value() is the integer it reads as now,
    // or none (it may equal the one before).
    void valueEdited();

private:
    void pasteTrimmed(bool fromSelection);

    std::optional<int32_t> m_value;
};

}  // namespace korvix
