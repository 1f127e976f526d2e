#include "main_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include "app/integer_edit.h"
#include "app/warning_frame.h"
#include "app/window_style.h"
#include "chart/code_chart.h"
#include "output/files.h"
#include "output/saving.h"
#include "output/text_file.h"

// The pictures are compiled into the window's static library; this pulls them in.
static void initWindowResources() {
    Q_INIT_RESOURCE(resources);
}

namespace korvix {
namespace {

// The whole window, frame and caption included.
constexpr QSize kOuterSize(545, 750);
// The client area never shrinks below what the controls cover.
constexpr QSize kControlsExtent(520, 705);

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

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_startupTimer(this),
      m_fileDialogs(std::make_unique<ToolkitFileDialogs>(this)) {
    initWindowResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Калькулятор для тахометра https://korvix.example.org"));
    setWindowIcon(QIcon(pngPicture(QStringLiteral(":/ICON0"))));
    setFont(buttonFont());
    // The colours of the layout stay as they are under a dark system colour scheme.
    setPalette(classicPalette());
    setFixedSize(kOuterSize);
    move(0, 0);

    createControls();
    orderTabs();
    createActions();
    setAcceptDrops(true);
    // Every control holds its initial text and items by now, and nothing has
    // been calculated: only what the user does from here on counts.
    connectControls();

    m_startupTimer.setObjectName(QStringLiteral("StartupTimer"));
    m_startupTimer.setSingleShot(true);
    m_startupTimer.setInterval(300);
    connect(&m_startupTimer, &QTimer::timeout, this,
            [this] { apply(m_calculator.startupTimerFired(inputs())); });
    m_startupTimer.start();

    centreOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls() {
    for (IntegerEdit* edit : m_thresholdEdits) {
        connect(edit, &IntegerEdit::valueAccepted, this,
                [this] { apply(m_calculator.thresholdChanged(inputs())); });
    }
    connect(m_peakTimeEdit, &IntegerEdit::valueAccepted, this,
            [this] { apply(m_calculator.peakTimeChanged(inputs())); });
    // Only a choice the user makes counts; selecting from the program reports nothing.
    connect(m_modeCombo, &QComboBox::activated, this,
            [this] { apply(m_calculator.modeChosen(inputs())); });
    connect(m_filterCombo, &QComboBox::activated, this,
            [this] { apply(m_calculator.filterChosen(inputs())); });
    connect(m_saveSourceButton, &QPushButton::clicked, this, &MainWindow::saveSourceText);
    connect(m_saveHexButton, &QPushButton::clicked, this, &MainWindow::saveHexBlock);
}

// The mode list, at the top left, leads the tab order; the other controls
// follow in the order they were created.
void MainWindow::orderTabs() {
    std::vector<QWidget*> order{m_modeCombo};
    order.insert(order.end(), m_thresholdEdits.begin(), m_thresholdEdits.end());
    order.insert(order.end(), m_codeEdits.begin(), m_codeEdits.end());
    order.insert(order.end(), {m_sourceMemo, m_saveSourceButton, m_eepromLineEdit, m_filterCombo,
                               m_peakTimeEdit, m_saveHexButton});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    m_fileDialogs = std::move(dialogs);
}

void MainWindow::runStartupCalculation() {
    m_startupTimer.stop();
    apply(m_calculator.startupTimerFired(inputs()));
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

// Everything the window shows of a calculation goes on the screen here.
void MainWindow::apply(const WindowUpdate& update) {
    if (update.modeSelection) {
        m_modeCombo->setCurrentIndex(*update.modeSelection);
    }
    for (const Message& message : update.messages) {
        showMessage(message);
    }
    if (update.outputs) {
        showOutputs(*update.outputs);
    }
    if (update.chartRange) {
        m_codeChart->setVerticalRange(update.chartRange->minimum, update.chartRange->maximum);
    }
    if (update.thresholdWarning) {
        m_thresholdWarningFrame->setVisible(*update.thresholdWarning);
    }
    if (update.peakWarning) {
        m_peakWarningFrame->setVisible(*update.peakWarning);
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

void MainWindow::showMessage(const Message& message) {
    QMessageBox box(
        QMessageBox::NoIcon, QString::fromStdString(message.caption),
        QString::fromStdString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QMessageBox::Ok, this);
    box.exec();
}

void MainWindow::saveSourceText() {
    saveLines(FileChoice::SourceText, kSourceFilePreset, m_calculator.shown().sourceLines);
}

void MainWindow::saveHexBlock() {
    const Outputs& shown = m_calculator.shown();
    // Without a complete block there is nothing safe to paste into a firmware file.
    if (shown.hexBlock.empty()) {
        showMessage({kSaveCaption, hexRefusedMessage(shown)});
        return;
    }
    saveLines(FileChoice::HexBlock, kHexFilePreset, shown.hexBlock);
}

void MainWindow::saveLines(FileChoice choice, const char* presetName,
                           const std::vector<std::string>& lines) {
    const std::optional<std::filesystem::path> file =
        m_fileDialogs->choose(choice, QString::fromUtf8(presetName));
    if (!file) {
        return;
    }
    if (const FileError error = writeFileSafely(*file, textFileBytes(lines))) {
        showMessage({kSaveCaption, saveFailureMessage(*file, error)});
    }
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

// Maximising does not make the window larger: it goes to the top left corner.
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

void MainWindow::fitOuterSize() {
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize client = (kOuterSize - frame).expandedTo(kControlsExtent);
    if (client != size()) {
        setFixedSize(client);
    }
}

// Centred on the whole primary screen (the division truncating toward zero),
// then kept inside the area the taskbars leave free: on a screen smaller than
// the window, or one scaled up, its title bar and buttons would otherwise lie
// off the screen, out of the user's reach.
void MainWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QRect free = screen->availableGeometry();
    const int left = area.x() + (area.width() - kOuterSize.width()) / 2;
    const int top = area.y() + (area.height() - kOuterSize.height()) / 2;
    move(std::max(free.left(), std::min(left, free.right() + 1 - kOuterSize.width())),
         std::max(free.top(), std::min(top, free.bottom() + 1 - kOuterSize.height())));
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
    QPixmap picture =
        pngPicture(scaled ? QStringLiteral(":/BITMAP0@2x") : QStringLiteral(":/BITMAP0"));
    picture.setDevicePixelRatio(ratio);
    m_schematicPicture->setPixmap(picture);
}

}  // namespace korvix
