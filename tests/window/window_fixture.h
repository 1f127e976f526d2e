#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app/translations.h"

class QFileDialog;

namespace korvix {

class CodeChart;

// A message box that came up, as the user saw it.
struct ShownMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QFont font;
    QColor face;  // the colour of its background
    // The button Enter and Escape press, and what a screen reader reads.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    QString description;
};

// Answers every modal dialog so that no test ever waits for a user: message boxes
// are recorded and closed; a save dialog goes to the next scripted step, and any
// other dialog, or a save dialog nobody scripted, is recorded as unexpected and
// closed.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog();

    // Takes the message boxes seen so far.
    std::vector<ShownMessage> takeMessages();
    // How many message boxes were seen and not taken yet.
    std::size_t messageCount() const { return m_messages.size(); }
    // What came up that no test step took: message boxes not taken and dialogs
    // nobody scripted, described for a failure message; empty when there was none.
    QString leftovers();
    // One step per time a save dialog is found waiting for the user.
    void scriptFileDialog(std::function<void(QFileDialog*)> step);
    // The button the next message box that offers it is answered with (a
    // question such as the replace question); others are closed unanswered.
    void answerNextQuestion(QMessageBox::StandardButton button);
    // Takes the context menus seen so far: each as the texts of its entries,
    // with the shortcut after a tab ("Копировать HEX-блок\tCtrl+Shift+H").
    std::vector<QStringList> takeMenus();

    QStringList unexpected;

private:
    void poll();

    QTimer m_timer;
    std::vector<ShownMessage> m_messages;
    std::vector<QStringList> m_menus;
    std::deque<std::function<void(QFileDialog*)>> m_fileDialogSteps;
    std::deque<QMessageBox::StandardButton> m_answers;
    bool m_stepRunning = false;
};

// The file dialogs' stand-in: hands out the file names queued by the test (no
// value is a cancelled dialog) and remembers what each dialog was for and its preset.
class ScriptedFileDialogs : public FileDialogs {
public:
    std::optional<std::filesystem::path> choose(FileChoice choice, const QString& preset) override;

    std::deque<std::optional<QString>> answers;
    std::vector<FileChoice> choices;
    QStringList presets;
    // What another program does while the next dialog is open (run once).
    std::function<void()> whileOpen;
};

// One calculator window on the offscreen platform, shown, with a temporary folder
// for the saves and the watchdog on guard. Unless told otherwise the file dialogs
// are scripted.
class WindowFixture {
public:
    enum class SaveDialogs { Scripted, Real };
    explicit WindowFixture(SaveDialogs dialogs = SaveDialogs::Scripted);

    MainWindow& window() { return m_window; }
    ModalWatchdog& watchdog() { return m_watchdog; }
    ScriptedFileDialogs& dialogs() { return *m_dialogs; }

    QLineEdit* box(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QWidget* control(const QString& name) const;
    QPlainTextEdit* sourceMemo() const;
    // The widget the controls lie on (it scrolls on a screen smaller than the window).
    QWidget* layout() const;
    // The window's title and the short note over its bottom, as the user sees them.
    QString note() const;
    const CodeChart& chart() const;

    // The y of every point of the chart (its line and its dots go through the same points).
    std::vector<double> chartPoints() const;

    // A path inside the temporary folder, and what a file there holds.
    QString path(const QString& name) const;
    QByteArray fileBytes(const QString& name) const;
    // Makes the file in the test's folder with the bytes, write-protected for
    // everybody; returns the message that refuses to replace it.
    QString writeProtectedFile(const QString& name, const QByteArray& bytes) const;

    // Keys as a user types them into a box. Plain characters are typed as they
    // stand; {all} selects everything (Ctrl+A), {bs} is Backspace, {del} Delete,
    // {home}, {end}, {left} and {right} move the caret, {undo} is Ctrl+Z, {paste} Ctrl+V.
    static void type(QWidget* widget, const QString& keys);
    // Types a name into a toolkit file dialog's file name box, as a user does.
    static void typeFileName(QFileDialog* dialog, const QString& name);

private:
    QTemporaryDir m_folder;
    ModalWatchdog m_watchdog;
    MainWindow m_window;
    ScriptedFileDialogs* m_dialogs = nullptr;
};

// The base of a window test class: every test function starts with a window
// of its own (m_fixture, made in init and readied by prepare) and fails in
// cleanup when a message box or a dialog came up that none of its steps took.
class WindowTest : public QObject {
    Q_OBJECT

protected:
    // What every test of the class starts from once its window is made: by
    // default the window after its first calculation.
    virtual void prepare(WindowFixture& fixture);

    std::unique_ptr<WindowFixture> m_fixture;

private slots:
    void init();
    void cleanup();
};

// The window after its first calculation with the default inputs.
inline const QStringList kDefaultCodes{"EA", "75", "4E", "3B", "2F", "27",
                                       "21", "1D", "1A", "17", "15", "14"};
inline const std::vector<double> kDefaultChartPoints{501,  501,  1002, 1502, 1986, 2493, 3005,
                                                     3551, 4041, 4507, 5095, 5580, 5859};
inline const QString kDefaultEepromLine =
    "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";

// The source text's lines for the default inputs with the given closing line.
QStringList defaultSourceLines(const QString& closingLine = "$00,$00,$00,$01,$2A");

// Lines as a saved file holds them: each followed by CR LF.
QByteArray savedBytes(const QList<QByteArray>& lines);

// The saved source text of the default inputs.
QByteArray defaultSourceBytes();

// Runs one window test class as its own program, on the offscreen platform
// unless another one was chosen.
template <typename Test>
int runWindowTest(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The window's texts are checked as the Russian user sees them; a test
    // that looks at another language chooses it and chooses Russian again.
    chooseLanguage(QStringLiteral("ru"));
#ifdef Q_OS_WIN
    // Without Windows' own fonts (wine's offscreen platform reads Debian's
    // Liberation fonts) the layout's Arial is set in its metric twin, as
    // fontconfig does on Linux, so that sizes and pixels mean the same.
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    }
#endif
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace korvix
