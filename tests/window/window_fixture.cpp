/*
 * Drives a real calculator window in tests with nobody at the keyboard. A timer polls for popups,
 * message boxes and dialogs, records what it finds and closes or answers it, so a blocking dialog
 * loop always gets an end. Tests queue answers and dialog steps before the action that needs them,
 * act through widgets looked up by object name, then take what was recorded. Around each test
 * function init builds a fresh window and cleanup drains the records, failing the test if anything
 * was left untaken.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <utility>

#include "app/text_conversions.h"
#include "chart/code_chart.h"

namespace korvix {

// A modal dialog's own event loop still delivers timer events, so poll runs even while the test's
// call is blocked inside that dialog.
ModalWatchdog::ModalWatchdog() {
    connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::poll);
    m_timer.start(5);
}

std::vector<ShownMessage> ModalWatchdog::takeMessages() {
    return std::exchange(m_messages, {});
}

// Takes the menus and message boxes as it lists them, but only copies unexpected, so a second call
// repeats just the dialogs.
QString ModalWatchdog::leftovers() {
    QStringList found = unexpected;
    for (const QStringList& menu : takeMenus()) {
        found << QStringLiteral("a menu nobody expected: %1").arg(menu.join(", "));
    }
    for (const ShownMessage& message : takeMessages()) {
        found << QStringLiteral("a message box nobody expected: \"%1\" %2")
                     .arg(message.caption, message.text);
    }
    return found.join(QStringLiteral(", "));
}

void ModalWatchdog::scriptFileDialog(std::function<void(QFileDialog*)> step) {
    m_fileDialogSteps.push_back(std::move(step));
}

void ModalWatchdog::answerNextQuestion(QMessageBox::StandardButton button) {
    m_answers.push_back(button);
}

std::vector<QStringList> ModalWatchdog::takeMenus() {
    return std::exchange(m_menus, {});
}

void ModalWatchdog::poll() {
    // A context menu is recorded with its entries and closed.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries << action->text() + QLatin1Char('\t') +
                           action->shortcut().toString(QKeySequence::NativeText);
        }
        m_menus.push_back(entries);
        menu->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Recorded before the box is answered, since closing it may let the blocked caller go on.
        m_messages.push_back(
            {box->windowTitle(), box->text(), box->icon(), box->font(),
             box->palette().color(QPalette::Window), box->standardButton(box->defaultButton()),
             box->standardButton(qobject_cast<QAbstractButton*>(box->escapeButton())),
             box->accessibleDescription()});
        // An answer this box does not offer stays at the front of the queue for a later box, and
        // this one is closed as if unanswered.
        if (!m_answers.empty() && box->button(m_answers.front()) != nullptr) {
            box->button(m_answers.front())->click();
            m_answers.pop_front();
            return;
        }
        box->done(QMessageBox::Ok);
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    // While a step is pending or running its dialog is still the active modal one; without this
    // check the next poll would spend another step on it or report it as unexpected. Message boxes
    // are handled above, so a step can still raise one.
    if (dialog != nullptr && m_stepRunning) {
        return;
    }
    if (dialog != nullptr && !m_fileDialogSteps.empty()) {
        // The step runs after this poll has returned: a message box it brings
        // up must find the timer free to answer it.
        m_stepRunning = true;
        QMetaObject::invokeMethod(
            this,
            [this, step = std::move(m_fileDialogSteps.front()), guarded = QPointer(dialog)] {
                if (guarded) {
                    step(guarded);
                }
                m_stepRunning = false;
            },
            Qt::QueuedConnection);
        m_fileDialogSteps.pop_front();
        return;
    }
    unexpected << QStringLiteral("%1 \"%2\"")
                      .arg(QString::fromLatin1(modal->metaObject()->className()),
                           modal->windowTitle());
    if (auto* other = qobject_cast<QDialog*>(modal)) {
        other->reject();
    } else {
        modal->close();
    }
}

std::optional<std::filesystem::path> ScriptedFileDialogs::choose(FileChoice choice,
                                                                 const QString& preset) {
    choices.push_back(choice);
    presets << preset;
    if (whileOpen) {
        // Emptied before it is called, so it runs once even if it leads back here, and it may set
        // a new callback for the next dialog.
        std::exchange(whileOpen, nullptr)();
    }
    // An empty queue acts like a cancelled dialog, the same as a queued answer without a value.
    if (answers.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (!answer) {
        return std::nullopt;
    }
    return toPath(*answer);
}

WindowFixture::WindowFixture(SaveDialogs dialogs) {
    if (dialogs == SaveDialogs::Scripted) {
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        // The raw pointer is kept because ownership moves on in the next line. With real dialogs
        // it stays null, so dialogs() must not be called then.
        m_dialogs = scripted.get();
        m_window.setFileDialogs(std::move(scripted));
    }
    m_window.show();
    if (!QTest::qWaitForWindowExposed(&m_window)) {
        qWarning("the calculator window was not exposed");
    }
}

QWidget* WindowFixture::layout() const {
    auto* found = m_window.findChild<QWidget*>(QStringLiteral("Layout"));
    if (found == nullptr) {
        qFatal("no layout");
    }
    return found;
}

QString WindowFixture::note() const {
    const auto* line = m_window.findChild<QLabel*>(QStringLiteral("NoteLine"));
    // Visibility is asked relative to the window, so only the label's own hiding, or that of a
    // parent in between, gives an empty note. The text comes from the tool tip, not from the
    // label.
    return line->isVisibleTo(&m_window) ? line->toolTip() : QString();
}

QWidget* WindowFixture::control(const QString& name) const {
    // Only direct children count, so a widget of the same name nested deeper is not picked up. A
    // missing name ends the program, so callers never get null here.
    auto* found = layout()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

QLineEdit* WindowFixture::box(const QString& name) const {
    // Null when the control exists but is of another type; combo, button and sourceMemo behave
    // alike.
    return qobject_cast<QLineEdit*>(control(name));
}

QComboBox* WindowFixture::combo(const QString& name) const {
    return qobject_cast<QComboBox*>(control(name));
}

QPushButton* WindowFixture::button(const QString& name) const {
    return qobject_cast<QPushButton*>(control(name));
}

QPlainTextEdit* WindowFixture::sourceMemo() const {
    return qobject_cast<QPlainTextEdit*>(control("SourceMemo"));
}

const CodeChart& WindowFixture::chart() const {
    return *qobject_cast<CodeChart*>(control("CodeChart"));
}

std::vector<double> WindowFixture::chartPoints() const {
    return chart().model().pointValues;
}

QString WindowFixture::path(const QString& name) const {
    return m_folder.filePath(name);
}

QString WindowFixture::writeProtectedFile(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return QStringLiteral("(the file could not be made)");
    }
    // Closing flushes the bytes before the write permission is taken away.
    file.close();
    QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return QStringLiteral("Не удалось сохранить файл\n") + QDir::toNativeSeparators(path(name)) +
           QStringLiteral("\n(файл защищён от записи; он остался как был).");
}

QByteArray WindowFixture::fileBytes(const QString& name) const {
    QFile file(path(name));
    // A file that cannot be opened gives the same empty result as an empty one. Without text mode
    // CR LF comes back unchanged.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void WindowFixture::type(QWidget* widget, const QString& keys) {
    struct Special {
        const char* token;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const Special specials[] = {
        {"{all}", Qt::Key_A, Qt::ControlModifier},   {"{bs}", Qt::Key_Backspace, Qt::NoModifier},
        {"{del}", Qt::Key_Delete, Qt::NoModifier},   {"{home}", Qt::Key_Home, Qt::NoModifier},
        {"{end}", Qt::Key_End, Qt::NoModifier},      {"{left}", Qt::Key_Left, Qt::NoModifier},
        {"{right}", Qt::Key_Right, Qt::NoModifier},  {"{undo}", Qt::Key_Z, Qt::ControlModifier},
        {"{paste}", Qt::Key_V, Qt::ControlModifier},
    };
    // For "{all}5{bs}" the position goes 0, 5, 6, 10: Ctrl+A, the character 5, Backspace. An
    // unknown token such as "{foo}" is typed character by character.
    qsizetype at = 0;
    while (at < keys.size()) {
        bool matched = false;
        for (const Special& special : specials) {
            const QString token = QString::fromLatin1(special.token);
            if (keys.mid(at, token.size()) == token) {
                QTest::keyClick(widget, special.key, special.modifiers);
                at += token.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            QTest::keyClicks(widget, keys.mid(at, 1));
            ++at;
        }
    }
}

QStringList defaultSourceLines(const QString& closingLine) {
    QStringList lines;
    for (int k = 1; k <= 12; ++k) {
        // The first line is "$EA,_   ; 500 y.e." and the twelfth "$14,_   ; 6000 y.e."; the
        // closing line makes thirteen.
        lines << QStringLiteral("$%1,_   ; %2 y.e.").arg(kDefaultCodes[k - 1]).arg(500 * k);
    }
    lines << closingLine;
    return lines;
}

QByteArray savedBytes(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        // The last line gets its ending too: "a" and "b" give six bytes, and an empty list gives
        // none.
        bytes += line + "\r\n";
    }
    return bytes;
}

QByteArray defaultSourceBytes() {
    QList<QByteArray> lines;
    for (const QString& line : defaultSourceLines()) {
        lines << line.toLatin1();
    }
    return savedBytes(lines);
}

void WindowFixture::typeFileName(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // On failure QVERIFY returns from this function only; the calling step goes on.
    QVERIFY(edit != nullptr);
    edit->setText(name);
}

void WindowTest::prepare(WindowFixture& fixture) {
    fixture.window().runStartupCalculation();
}

void WindowTest::init() {
    m_fixture = std::make_unique<WindowFixture>();
    prepare(*m_fixture);
}

void WindowTest::cleanup() {
    // The leftovers are read while the watchdog still exists, and the window is destroyed before
    // the check, because a failing QVERIFY2 returns at once.
    const QString leftovers = m_fixture->watchdog().leftovers();
    m_fixture.reset();
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers));
}

}  // namespace korvix
