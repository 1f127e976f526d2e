#include "integer_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace korvix {
namespace {

// The toolkit asks before it makes an edit: a refused text is never shown, and
// the edit is undone with the selection the user had.
class BoxEditValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& /*caret*/) const override {
        switch (judgeBoxEdit(text.toStdString()).outcome) {
            case BoxEdit::Outcome::Accepted:
                return Acceptable;
            case BoxEdit::Outcome::Pending:
                return Intermediate;
            case BoxEdit::Outcome::Refused:
                break;
        }
        return Invalid;
    }
};

}  // namespace

// The text is put in once the box has its parent's face: the toolkit would lay
// out a text given to the constructor in its default face first.
IntegerEdit::IntegerEdit(const QString& initialText, QWidget* parent)
    : QLineEdit(parent), m_value(readBoxInteger(initialText.toStdString())) {
    setText(initialText);
    setValidator(new BoxEditValidator(this));
    // textEdited comes from the user only, never from setText, so putting in the
    // initial text or a value reports nothing; a refused edit sends nothing either.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_value = readBoxInteger(text.toStdString());
        emit valueEdited();
    });
}

void IntegerEdit::setValue(int32_t value) {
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
    // Inserting is judged as typing is: a refused paste changes nothing.
    insert(text);
}

}  // namespace korvix
