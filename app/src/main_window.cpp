#include "app/main_window.h"
#include "app/translations.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "accessible_controls.h"
#include "app/about_box.h"
#include "app/window_style.h"
#include "chart/code_chart.h"
#include "drawn_frame.h"
#include "files/files.h"
#include "firmware/text_file.h"
#include "focus_return.h"
#include "integer_edit.h"
#include "model/frame_notes.h"
#include "model/window_messages.h"
#include "program_info.h"
#include "tooltip_placement.h"
#include "warning_frame.h"
#include "wheel_needs_focus.h"

// The pictures are compiled into the window's static library; this pulls them in.
static void initWindowResources() {
    Q_INIT_RESOURCE(resources);
}

namespace korvix {
namespace {

// The page: the controls and a margin of 10 below them, as above them (the
// room right of them is the window's). Its height fits a laptop's screen of 768
// at scale 1 with its taskbar, a free area of 728, with Windows' frame (27) and
// a menu bar: the part below the inputs is no higher than the chart and its
// caption beside the memo, then the EEPROM line and the buttons.
constexpr QSize kControlsExtent(520, 674);
// The whole window, frame and caption included, without the menu bar, which
// makes it higher by its own height.
constexpr QSize kOuterSize(545, kControlsExtent.height() + 27);
// How long a note stays over the bottom of the window.
constexpr int kNoteMilliseconds = 4000;
// The note lies on the row of the EEPROM line's caption, between the caption
// and the memo, apart from both: it covers no caption and no frame.
constexpr int kNoteGap = 6;
constexpr int kNoteHeight = 18;

// The text that was set, with the caret back where it stood. The same text again
// changes nothing on the screen.
void setTextKeepingCaret(QLineEdit* box, const QString& text) {
    if (box->text() == text) {
        return;
    }
    const int caret = box->cursorPosition();
    box->setText(text);
    box->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
}

// The source memo shows one line per block. Laying out its whole document anew
// is the costliest step of a keystroke, so only the lines that changed are
// replaced (a keystroke changes one threshold's line).
void showSourceLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QTextDocument* document = memo->document();
    if (document->blockCount() != static_cast<int>(lines.size())) {
        QStringList texts;
        for (const std::string& line : lines) {
            texts << QString::fromStdString(line);
        }
        memo->setPlainText(texts.join(QLatin1Char('\n')));
        return;
    }
    QTextCursor cursor(document);
    QTextBlock block = document->begin();
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        if (block.text() != text) {
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(text);
        }
        block = block.next();
    }
}

// The area the taskbars leave free, in whole pixels of the window. On a screen
// scaled by a fraction (1.5) its size is rounded up to the next whole pixel:
// the window would lie one screen pixel beyond it.
QRect freeArea(const QScreen* screen) {
    QRect free = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        free.adjust(0, 0, -1, -1);
    }
    return free;
}

// The fewest pixels of the window that make whole pixels of the screen at the
// scale: 1 at 1 and 2, 2 at 1.5, 4 at 1.25 and 1.75.
int wholeScreenPixels(qreal ratio) {
    for (int pixels = 1; pixels <= 8; ++pixels) {
        const qreal onScreen = pixels * ratio;
        if (std::abs(onScreen - std::round(onScreen)) < 1e-6) {
            return pixels;
        }
    }
    return 1;
}

}  // namespace

// The window keeps its size, so it offers no maximise button. (Openbox 3.6 still
// draws its maximise button, in its theme's disabled look, wherever the minimise
// button lies between it and the title; no hint of a normal window removes it.)
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_startupTimer(this),
      m_noteTimer(this),
      m_fileDialogs(std::make_unique<ToolkitFileDialogs>(this)),
      m_startFolder(toPath(QDir::currentPath())) {
    // Before any control is made, so that each is made in its final face.
    takeProgramLook();
    initWindowResources();
    installAccessibleControls();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(windowTitleFor(std::nullopt));
    setWindowIcon(QIcon(storedPicture(QStringLiteral(":/ICON0"))));
    setFont(buttonFont());
    // The colours of the desktop's scheme, light or dark (takeProgramLook).
    setPalette(programPalette());
    move(0, 0);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("LayoutScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    // The page scrolls with the wheel and follows the focus; Tab stops only at controls.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("Layout"));
    m_page->setMinimumSize(kControlsExtent);
    m_scrollArea->setWidget(m_page);

    createControls();
    // A control that reacts to the wheel does so only once the user has given it the focus.
    for (QWidget* control : m_page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->focusPolicy() != Qt::NoFocus) {
            WheelNeedsFocus::guard(control);
        }
    }
    // The notes of the boxes show inside the window, a few words a line.
    auto* tooltips = new TooltipPlacement(this);
    for (QLineEdit* box : m_thresholdEdits) {
        box->installEventFilter(tooltips);
    }
    for (QLineEdit* box : m_codeEdits) {
        box->installEventFilter(tooltips);
    }
    m_peakTimeEdit->installEventFilter(tooltips);
    orderTabs();
    createActions();
    createMenuBar();
    setFixedSize(kOuterSize + QSize(0, menuBarHeight()));
    placeScrollArea();
    setAcceptDrops(true);
    // Every control holds its initial text and items by now, and nothing has
    // been calculated: only what the user does from here on counts.
    connectControls();

    m_startupTimer.setObjectName(QStringLiteral("StartupTimer"));
    m_startupTimer.setSingleShot(true);
    m_startupTimer.setInterval(300);
    connect(&m_startupTimer, &QTimer::timeout, this, &MainWindow::runStartupCalculation);
    m_startupTimer.start();

    // A note in sight stays in sight while the page scrolls. At a fractional
    // scale (1.25) the page moves by whole pixels of the screen only (4 of its
    // own at 1.25): a control whose edges fell between the screen's pixels
    // would lose its frame under its own inside.
    for (QScrollBar* bar :
         {m_scrollArea->verticalScrollBar(), m_scrollArea->horizontalScrollBar()}) {
        connect(
            bar, &QScrollBar::valueChanged, this,
            [this, bar, previous = bar->value()](int value) mutable {
                const int step = wholeScreenPixels(devicePixelRatioF());
                // On in the direction it moved, so that what was to be
                // brought into view is; the end stays reachable.
                if (value % step != 0 && value != bar->maximum()) {
                    const int down = value / step * step;
                    bar->setValue(value > previous ? std::min(down + step, bar->maximum()) : down);
                    return;
                }
                previous = value;
                placeNote();
            });
    }
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(kNoteMilliseconds);
    connect(&m_noteTimer, &QTimer::timeout, m_noteLine, &QWidget::hide);

    fitOuterSize();
    centreOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls() {
    for (IntegerEdit* edit : m_thresholdEdits) {
        connect(edit, &IntegerEdit::valueEdited, this,
                [this] { apply(m_calculator.thresholdChanged(inputs())); });
    }
    connect(m_peakTimeEdit, &IntegerEdit::valueEdited, this,
            [this] { apply(m_calculator.peakTimeChanged(inputs())); });
    // Only a choice the user makes counts; selecting from the program reports nothing.
    connect(m_modeCombo, &QComboBox::activated, this,
            [this] { apply(m_calculator.modeChosen(inputs())); });
    connect(m_filterCombo, &QComboBox::activated, this,
            [this] { apply(m_calculator.filterChosen(inputs())); });
    connect(m_saveSourceButton, &QPushButton::clicked, this, &MainWindow::saveSourceText);
    connect(m_saveHexButton, &QPushButton::clicked, this, &MainWindow::saveHexBlock);
}

// Tab goes the way a reader takes the page: the unit list at the top left,
// the threshold column down, the code column beside it, the filter and the
// peak time under them, the memo, the EEPROM line and the two save buttons at
// the bottom.
void MainWindow::orderTabs() {
    std::vector<QWidget*> order{m_modeCombo};
    order.insert(order.end(), m_thresholdEdits.begin(), m_thresholdEdits.end());
    order.insert(order.end(), m_codeEdits.begin(), m_codeEdits.end());
    order.insert(order.end(), {m_filterCombo, m_peakTimeEdit, m_sourceMemo, m_eepromLineEdit,
                               m_saveSourceButton, m_saveHexButton});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // The window opens with the focus where reading starts.
    order.front()->setFocus();
}

void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    m_fileDialogs = std::move(dialogs);
}

std::optional<std::filesystem::path> MainWindow::chooseFile(FileChoice choice,
                                                            const QString& preset) {
    const FocusReturn focusReturn(this);
    return m_fileDialogs->choose(choice, preset);
}

void MainWindow::runStartupCalculation() {
    m_startupTimer.stop();
    apply(m_calculator.startupTimerFired(inputs()));
    // A firmware named on the command line opens over the defaults as Ctrl+O opens it.
    if (const std::optional<std::filesystem::path> file = std::exchange(m_fileAtStart, {})) {
        openFirmware(*file);
    }
}

void MainWindow::openAtStart(const std::filesystem::path& file) {
    m_fileAtStart = file;
}

QString MainWindow::dialogPreset(const QString& name) const {
    // The folder of the open firmware, or before any the one the program was started in.
    const std::filesystem::path folder =
        m_firmwareFile ? m_firmwareFile->parent_path() : m_startFolder;
    return fromPath(folder / toPath(name));
}

WindowInputs MainWindow::inputs() const {
    WindowInputs inputs;
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        inputs.thresholds[i] = m_thresholdEdits[i]->value();
    }
    inputs.modeIndex = m_modeCombo->currentIndex();
    inputs.filterIndex = m_filterCombo->currentIndex();
    inputs.peakTime = m_peakTimeEdit->value();
    return inputs;
}

namespace {

// A note of the model as a tooltip shows it: in the window's language, broken
// into lines that stay inside the window.
QString shownNote(const ScreenText& note) {
    return fromUtf8(wrappedNote(shown(note).toStdString()));
}

// What the chart shows, for a screen reader: the code boxes' notes, one line
// per LED with its code and the value at which it switches.
ScreenText chartDescription(const LedNotes& switchingPoints) {
    return ScreenText::joined({switchingPoints.begin(), switchingPoints.end()}, "\n");
}

}  // namespace

// Everything the window shows of a calculation goes on the screen here.
void MainWindow::apply(const WindowUpdate& update) {
    if (update.modeSelection) {
        m_modeCombo->setCurrentIndex(*update.modeSelection);
    }
    if (update.outputs) {
        showOutputs(*update.outputs);
    }
    if (update.thresholdWarning) {
        m_thresholdWarningFrame->setVisible(*update.thresholdWarning);
    }
    if (update.peakWarning) {
        m_peakWarningFrame->setVisible(*update.peakWarning);
    }
    if (update.thresholdNotes) {
        for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
            m_thresholdEdits[i]->setToolTip(shownNote((*update.thresholdNotes)[i]));
        }
    }
    if (update.peakNote) {
        m_peakTimeEdit->setToolTip(shownNote(*update.peakNote));
    }
    if (update.switchingPoints) {
        for (std::size_t i = 0; i < m_codeEdits.size(); ++i) {
            m_codeEdits[i]->setToolTip(shownNote((*update.switchingPoints)[i]));
        }
        // The chart's text alternative: each LED's code and where it switches.
        m_codeChart->setAccessibleDescription(shown(chartDescription(*update.switchingPoints)));
    }
}

void MainWindow::showOutputs(const Outputs& outputs) {
    for (std::size_t i = 0; i < m_codeEdits.size(); ++i) {
        setTextKeepingCaret(m_codeEdits[i], QString::fromStdString(outputs.codeTexts[i]));
    }
    m_codeChart->setPoints(outputs.chartPoints);
    showSourceLines(m_sourceMemo, outputs.sourceLines);
    setTextKeepingCaret(m_eepromLineEdit, QString::fromStdString(outputs.eepromLine));
}

// Every message of the window is a refusal or an error: it carries the
// warning icon.
void MainWindow::showMessage(const Message& message) {
    const QString text = shown(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Warning, shown(message.caption), text, QMessageBox::Ok, this);
    // A screen reader announces the box as an alert and reads its description.
    box.setAccessibleDescription(text);
    takeWindowLook(&box);
    const FocusReturn focusReturn(this);
    box.exec();
}

void MainWindow::showNote(const QString& text) {
    const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    placeNote();
    m_noteLine->setText(m_noteLine->fontMetrics().elidedText(line, Qt::ElideMiddle,
                                                             m_noteLine->contentsRect().width()));
    m_noteLine->setToolTip(line);
    m_noteLine->setAccessibleName(line);
    // Shown anew, so that a screen reader announces also a note that follows
    // another one still in sight.
    m_noteLine->hide();
    m_noteLine->show();
    m_noteLine->raise();
    m_noteTimer.start();
}

void MainWindow::placeNote() {
    if (m_noteLine == nullptr) {
        return;
    }
    const QWidget* view = m_scrollArea->viewport();
    const auto* caption = m_page->findChild<QWidget*>(QStringLiteral("EepromLineLabel"));
    const QRect captionPlace = caption != nullptr ? caption->geometry() : QRect();
    const int left = captionPlace.right() + 1 + kNoteGap;
    const QRect inPage(left, captionPlace.top() - 1, m_sourceMemo->x() - kNoteGap - left,
                       kNoteHeight);
    QRect place(m_page->mapTo(view, inPage.topLeft()), inPage.size());
    place.setWidth(std::min(place.width(), view->width()));
    place.moveLeft(std::clamp(place.left(), 0, view->width() - place.width()));
    if (place.top() < 0 || place.bottom() >= view->height()) {
        place.moveBottom(view->height() - 1);
    }
    m_noteLine->setGeometry(place);
}

void MainWindow::setOpenedFirmware(const std::filesystem::path& file) {
    m_firmwareFile = file;
    setWindowTitle(windowTitleFor(file));
}

void MainWindow::showAbout() {
    const FocusReturn focusReturn(this);
    showAboutBox(this);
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

// The menu bar of a desktop program: File with the firmware, the saves, the
// copies and Quit; Help with the keys and About. The window takes the same
// actions, so their keys work wherever the menu is shown.
void MainWindow::createMenuBar() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_menuBar->setAccessibleName(tr("Menu bar"));
    QMenu* file = m_menuBar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addActions({m_openFirmwareAction, m_writeFirmwareAction});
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

// The page below the menu bar starts on a whole pixel of the screen also at a
// fractional scale, so that its controls' edges do (see the page's scroll steps).
int MainWindow::menuBarHeight() const {
    if (m_menuBar->isNativeMenuBar()) {
        return 0;
    }
    const int step = wholeScreenPixels(devicePixelRatioF());
    return (m_menuBar->sizeHint().height() + step - 1) / step * step;
}

void MainWindow::placeScrollArea() {
    if (m_menuBar == nullptr) {
        return;
    }
    const int menuHeight = menuBarHeight();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_scrollArea->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

void MainWindow::saveSourceText() {
    saveLines(FileChoice::SourceText, kSourceFilePreset, m_calculator.shown().sourceLines);
}

void MainWindow::saveHexBlock() {
    const Outputs& shown = m_calculator.shown();
    // Without a complete block there is nothing safe to paste into a firmware file.
    if (shown.hexBlock.empty()) {
        showMessage({saveHexCaption(), hexRefusedMessage(shown)});
        return;
    }
    saveLines(FileChoice::HexBlock, kHexFilePreset, shown.hexBlock);
}

void MainWindow::saveLines(FileChoice choice, const char* presetName,
                           const std::vector<std::string>& lines) {
    const std::optional<std::filesystem::path> file =
        chooseFile(choice, dialogPreset(QString::fromUtf8(presetName)));
    if (!file) {
        return;
    }
    if (const FileError error = writeFileSafely(*file, textFileBytes(lines))) {
        showMessage({choice == FileChoice::HexBlock ? saveHexCaption() : saveSourceCaption(),
                     saveFailureMessage(*file, error)});
        return;
    }
    showNote(korvix::shown(savedNotice(*file)));
}

// The frame is known only once the window is on the screen: then the client area
// is made as large as the outer size leaves it, and the window is centred again.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shownBefore) {
        m_shownBefore = true;
        fitOuterSize();
        centreOnScreen();
        showSchematicForScreen();
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::showSchematicForScreen);
    }
}

// Some window managers tell the frame only after the window has been placed.
void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_shownBefore) {
        fitOuterSize();
    }
}

// Maximising (a window manager's key still does it) does not make the window
// larger: it goes to the top left corner.
void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~Qt::WindowMaximized);
                move(0, 0);
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeScrollArea();
    placeNote();
}

// The client area is as large as the outer size leaves it, but never larger
// than the free area of the screen the window is on: there the layout scrolls.
void MainWindow::fitOuterSize() {
    const QSize frame = frameExtent();
    const QSize menu(0, menuBarHeight());
    QSize client = (kOuterSize + menu - frame).expandedTo(kControlsExtent + menu);
    if (const QScreen* shownOn = screen()) {
        client = client.boundedTo(freeArea(shownOn).size() - frame);
    }
    if (client != size()) {
        setFixedSize(client);
    }
}

// The toolkit counts the frame of Windows 10, whose resize borders are
// invisible; where the system draws them (wine) they take room on the screen
// too, and a window fitted without them runs past the taskbar.
QSize MainWindow::frameExtent() const {
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        if (const std::optional<FrameWidths> drawn = drawnFrame(internalWinId())) {
            const qreal ratio = devicePixelRatioF();
            return {static_cast<int>(std::ceil((drawn->left + drawn->right) / ratio)),
                    static_cast<int>(std::ceil((drawn->top + drawn->bottom) / ratio))};
        }
    }
    return frameGeometry().size() - geometry().size();
}

// Centred on the whole screen (the division truncating toward zero), then kept
// inside the area the taskbars leave free: on a screen smaller than the
// window, or one scaled up, its title bar and buttons would otherwise lie off
// the screen, out of the user's reach.
void MainWindow::centreOnScreen() {
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) {
        return;
    }
    const QRect area = shownOn->geometry();
    const QRect free = freeArea(shownOn);
    const QSize outer = m_shownBefore
                            ? size() + frameExtent()
                            : (kOuterSize + QSize(0, menuBarHeight())).boundedTo(free.size());
    const int left = area.x() + (area.width() - outer.width()) / 2;
    const int top = area.y() + (area.height() - outer.height()) / 2;
    move(std::max(free.left(), std::min(left, free.right() + 1 - outer.width())),
         std::max(free.top(), std::min(top, free.bottom() + 1 - outer.height())));
}

// The schematic is drawn at the resolution of the screen the window is on, so
// that it stays sharp on a screen scaled by 2.
void MainWindow::showSchematicForScreen() {
    const bool scaled = devicePixelRatioF() > 1.0;
    const qreal ratio = scaled ? 2.0 : 1.0;
    if (!m_schematicPicture->pixmap().isNull() &&
        m_schematicPicture->pixmap().devicePixelRatio() == ratio) {
        return;
    }
    QPixmap picture = scaled ? pngPicture(QStringLiteral(":/BITMAP0@2x"))
                             : storedPicture(QStringLiteral(":/BITMAP0"));
    picture.setDevicePixelRatio(ratio);
    m_schematicPicture->setPixmap(picture);
}

}  // namespace korvix
