#include "integer_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace korvix {

// The text is put in once the box has its parent's face: the toolkit would lay
// out a text given to the constructor in its default face first.
IntegerEdit::IntegerEdit(const QString& initialText, QWidget* parent)
    : QLineEdit(parent),
      m_box(initialText.toStdString()),
      m_value(readBoxInteger(initialText.toStdString())) {
    setText(initialText);
    // textEdited comes from the user only, never from setText, so putting in the
    // initial text or a correction reports nothing.
    connect(this, &QLineEdit::textEdited, this, &IntegerEdit::onTextEdited);
}

void IntegerEdit::setValue(int32_t value) {
    m_box.putInteger(value);
    m_value = value;
    setText(QString::number(value));
}

void IntegerEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteTrimmed(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A middle click pastes the selection where the system has one.
void IntegerEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteTrimmed(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void IntegerEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteTrimmed(false); });
    }
    menu->popup(event->globalPos());
}

void IntegerEdit::pasteTrimmed(bool fromSelection) {
    const QString text = QGuiApplication::clipboard()
                             ->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard)
                             .trimmed();
    // Inserting reports the edit as typing does, so the box's rules apply.
    insert(text);
}

void IntegerEdit::onTextEdited(const QString& text) {
    // The box texts that parse are ASCII, so a caret counted in QString units
    // stands at the same place in the UTF-8 text IntegerBox sees.
    const BoxCorrection correction = m_box.edit(text.toStdString(), cursorPosition());
    switch (correction.outcome) {
        case BoxCorrection::Outcome::Accepted:
            m_value = correction.value;
            emit valueAccepted();
            break;
        case BoxCorrection::Outcome::Restored:
        case BoxCorrection::Outcome::Zeroed: {
            const QSignalBlocker blocker(this);
            setText(QString::fromStdString(correction.text));
            setCursorPosition(correction.caret);
            if (correction.outcome == BoxCorrection::Outcome::Zeroed) {
                // The "0" of an emptied box is selected, so the next digit replaces it.
                setSelection(1, -1);
            }
            m_value = readBoxInteger(correction.text);
            break;
        }
        case BoxCorrection::Outcome::Pending:
            m_value.reset();
            break;
    }
}

}  // namespace korvix
