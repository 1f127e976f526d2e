#include "app/main_window.h"
#include "app/translations.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "accessible_controls.h"
#include "app/text_conversions.h"
#include "app/window_style.h"
#include "chart/code_chart.h"
#include "focus_return.h"
#include "integer_edit.h"
#include "led_bar.h"
#include "list_box.h"
#include "model/frame_notes.h"
#include "model/window_messages.h"
#include "preview_controls.h"
#include "program_info.h"
#include "toolkit_warm_up.h"
#include "tooltip_placement.h"
#include "warning_frame.h"
#include "wheel_needs_focus.h"
#include "window_placement.h"

// The pictures are compiled into the window's static library; this pulls them in.
static void initWindowResources() {
    Q_INIT_RESOURCE(resources);
}

// The window made and connected, and what a calculation changes on the
// screen: every WindowUpdate in one place (apply), the messages and the note
// over the page. The controls are made in main_window_layout.cpp, the actions
// and menus in main_window_actions.cpp, the file actions in
// main_window_files.cpp and the window's place on the screen in
// main_window_placement.cpp.
namespace korvix {
namespace {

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
    // Readies the toolkit's picture formats beside the controls; done by the end.
    const ToolkitWarmUp toolkitWarmUp;
    // Before any control is made, so that each is made in its final face.
    takeProgramLook();
    loadFaces();
    initWindowResources();
    installAccessibleControls();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(windowTitleFor(std::nullopt));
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

    scrollByScreenPixels();
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(kNoteMilliseconds);
    connect(&m_noteTimer, &QTimer::timeout, m_noteLine, &QWidget::hide);

    fitOuterSize();
    centreOnScreen();
}

MainWindow::~MainWindow() {
    // The focus leaves the box as the controls are taken down, when the
    // window it reports to is gone already.
    delete m_previewBoxLeft;
}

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
    // The slider reports every move, the user's and the sweep's; the window's
    // own setting of it (showPreview) is blocked.
    connect(m_previewSlider, &QSlider::valueChanged, this, &MainWindow::movePreview);
    connect(m_previewEdit, &IntegerEdit::valueEdited, this, [this] {
        if (const std::optional<int32_t> value = m_previewEdit->value()) {
            movePreview(*value);
        }
    });
    // A box left empty shows again the value the bar is at.
    m_previewBoxLeft = new FocusLeaves(m_previewEdit, [this] {
        if (m_previewEdit->value() != m_calculator.preview().value) {
            m_previewEdit->setValue(m_calculator.preview().value);
        }
    });
    connect(m_sweepButton, &QToolButton::clicked, this,
            [this] { m_sweep->start(m_calculator.preview().top); });
    connect(m_sweep, &PreviewSweep::valueChanged, this, &MainWindow::movePreview);
    connect(m_saveSourceButton, &QPushButton::clicked, this, &MainWindow::saveSourceText);
    connect(m_saveHexButton, &QPushButton::clicked, this, &MainWindow::saveHexBlock);
}

// Tab goes the way a reader takes the page: the unit list at the top left,
// the threshold column down, the code column beside it, the preview right of
// it (slider, value, sweep), the filter and the
// peak time under them, the memo, the EEPROM line and the two save buttons at
// the bottom.
void MainWindow::orderTabs() {
    std::vector<QWidget*> order{m_modeCombo};
    order.insert(order.end(), m_thresholdEdits.begin(), m_thresholdEdits.end());
    order.insert(order.end(), m_codeEdits.begin(), m_codeEdits.end());
    order.insert(order.end(), {m_previewSlider, m_previewEdit, m_sweepButton});
    order.insert(order.end(), {m_filterCombo, m_peakTimeEdit, m_sourceMemo, m_eepromLineEdit,
                               m_saveSourceButton, m_saveHexButton});
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    // The window opens with the focus where reading starts.
    order.front()->setFocus();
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

WindowInputs MainWindow::inputs() const {
    WindowInputs inputs;
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        inputs.thresholds[i] = m_thresholdEdits[i]->value();
    }
    inputs.modeIndex = m_modeCombo->currentIndex();
    inputs.filterIndex = m_filterCombo->currentIndex();
    inputs.peakTime = m_peakTimeEdit->value();
    inputs.previewValue = m_previewSlider->value();
    return inputs;
}

namespace {

// A note of the model as a tooltip shows it: in the window's language, broken
// into lines that stay inside the window.
QString shownNote(const ScreenText& note) {
    return fromUtf8(wrappedNote(translated(note).toStdString()));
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
    if (update.preview) {
        showPreview(*update.preview);
    }
    if (update.switchingPoints) {
        for (std::size_t i = 0; i < m_codeEdits.size(); ++i) {
            m_codeEdits[i]->setToolTip(shownNote((*update.switchingPoints)[i]));
        }
        // The chart's text alternative: each LED's code and where it switches.
        m_codeChart->setAccessibleDescription(
            translated(chartDescription(*update.switchingPoints)));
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

void MainWindow::showPreview(const BarPreview& preview) {
    {
        const QSignalBlocker blocker(m_previewSlider);
        m_previewSlider->setRange(0, preview.top);
        m_previewSlider->setValue(preview.value);
        m_previewSlider->setPageStep(std::max(1, preview.top / 10));
    }
    if (m_previewEdit->value() != preview.value) {
        m_previewEdit->setValue(preview.value);
    }
    m_ledBar->setLeds(preview.leds);
    const QString line = translated(preview.line);
    m_previewLine->setText(line);
    // What a screen reader says of the slider and of the bar as the value moves.
    m_previewSlider->setAccessibleDescription(line);
    m_ledBar->setAccessibleDescription(line);
}

void MainWindow::movePreview(int value) {
    WindowInputs now = inputs();
    now.previewValue = value;
    apply(m_calculator.previewValueChanged(now));
}

void MainWindow::stepPreview(int key) {
    const BarPreview& preview = m_calculator.preview();
    switch (key) {
        case Qt::Key_PageUp:
            movePreview(preview.pointAbove(preview.value));
            break;
        case Qt::Key_PageDown:
            movePreview(preview.pointBelow(preview.value));
            break;
        case Qt::Key_Up:
            movePreview(preview.value + 1);
            break;
        case Qt::Key_Down:
            movePreview(preview.value - 1);
            break;
        default:
            break;
    }
}

// Every message of the window is a refusal or an error: it carries the
// warning icon.
void MainWindow::showMessage(const Message& message) {
    const QString text =
        translated(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Warning, translated(message.caption), text, QMessageBox::Ok, this);
    // A screen reader announces the box as an alert and reads its description.
    box.setAccessibleDescription(text);
    takeWindowLook(&box);
    const FocusReturn focusReturn(this);
    box.exec();
}

void MainWindow::showNote(const ScreenText& text) {
    const QString line = translated(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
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

}  // namespace korvix
