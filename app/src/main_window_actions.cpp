#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/window_style.h"
#include "focus_return.h"
#include "program_info.h"

// The window's actions with their keys, the menu bar and the context menu
// that offer them, and the two actions of Help.
namespace korvix {

void MainWindow::createActions() {
    const auto add = [this](const char* name, const QString& text, const QKeySequence& keys,
                            auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    // The letter after "&" opens an entry of an open menu (Alt with it in the
    // menu bar); each is another one within its menu in every language.
    m_openFirmwareAction =
        add("OpenFirmwareAction", tr("&Open firmware file…"), QKeySequence(Qt::CTRL | Qt::Key_O),
            &MainWindow::chooseAndOpenFirmware);
    m_writeFirmwareAction =
        add("WriteFirmwareAction", tr("&Write into firmware file…"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &MainWindow::writeFirmware);
    // No key of its own: Ctrl+Z is the boxes' undo of typing.
    m_undoWriteAction =
        add("UndoWriteAction", QString(), QKeySequence(), &MainWindow::undoFirmwareWrite);
    showUndoableWrite();
    m_saveSourceAction = add("SaveSourceAction", tr("Save &source code…"), QKeySequence(),
                             &MainWindow::saveSourceText);
    m_saveHexAction =
        add("SaveHexAction", tr("Save &HEX code…"), QKeySequence(), &MainWindow::saveHexBlock);
    m_copyHexBlockAction =
        add("CopyHexBlockAction", tr("Copy HEX &block"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &MainWindow::copyHexBlock);
    m_copyEepromLineAction =
        add("CopyEepromLineAction", tr("Copy &EEPROM line"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &MainWindow::copyEepromLine);
    m_quitAction =
        add("QuitAction", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::close);
    m_shortcutsAction = add("ShortcutsAction", tr("&Keyboard shortcuts"), QKeySequence(Qt::Key_F1),
                            &MainWindow::showShortcuts);
    m_aboutAction = add("AboutAction", tr("&About"), QKeySequence(), &MainWindow::showAbout);
}

// The menu bar of a desktop program: File with the firmware, the saves, the
// copies and Quit; Help with the keys and About. The window takes the same
// actions, so their keys work wherever the menu is shown.
void MainWindow::createMenuBar() {
    // The menu bar stays in the window on every desktop, also where the
    // desktop could show programs' menus in a bar of its own: the window is
    // laid out with it, and its keys and names for screen readers are the
    // same everywhere. Not asking the desktop also spares the start-up a round
    // trip to the session bus.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_menuBar->setAccessibleName(tr("Menu bar"));
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addActions({m_openFirmwareAction, m_writeFirmwareAction, m_undoWriteAction});
    file->addSeparator();
    file->addActions({m_saveSourceAction, m_saveHexAction});
    file->addSeparator();
    file->addActions({m_copyHexBlockAction, m_copyEepromLineAction});
    file->addSeparator();
    file->addAction(m_quitAction);
    QMenu* help = m_menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addActions({m_shortcutsAction, m_aboutAction});
    // A right click anywhere but in a box or the memo (they keep their own menus).
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &MainWindow::showContextMenu);
}

void MainWindow::showContextMenu(const QPoint& position) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ContextMenu"));
    menu.addActions({m_openFirmwareAction, m_writeFirmwareAction, m_copyHexBlockAction,
                     m_copyEepromLineAction, m_aboutAction});
    menu.exec(mapToGlobal(position));
}

void MainWindow::showShortcuts() {
    // A table of the keys and the actions' words without the mnemonic and the dots;
    // screen readers read it as lines.
    QString rows;
    QStringList lines;
    for (const QAction* action : actions()) {
        if (action->shortcut().isEmpty()) {
            continue;
        }
        QString words = action->iconText();
        if (words.endsWith(QChar(0x2026))) {
            words.chop(1);
        }
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(keys.toHtmlEscaped(), words.toHtmlEscaped());
        lines << QStringLiteral("%1: %2").arg(keys, words);
    }
    QMessageBox box(QMessageBox::Information, tr("Keyboard shortcuts"),
                    QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ShortcutsBox"));
    box.setTextFormat(Qt::RichText);
    box.setAccessibleDescription(lines.join(QLatin1Char('\n')));
    takeWindowLook(&box);
    const FocusReturn focusReturn(this);
    box.exec();
}

void MainWindow::showAbout() {
    const FocusReturn focusReturn(this);
    showAboutBox(this);
}

}  // namespace korvix
