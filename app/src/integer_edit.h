#pragma once

#include <QLineEdit>
#include <cstdint>
#include <optional>

#include "numbers/integer_box.h"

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
    // The user left an integer in the box (it may equal the one before).
    void valueAccepted();

private:
    void onTextEdited(const QString& text);
    void pasteTrimmed(bool fromSelection);

    IntegerBox m_box;
    std::optional<int32_t> m_value;
};

}  // namespace korvix
