#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <string>

#include "accessible_controls.h"
#include "app/main_window.h"
#include "app/window_style.h"
#include "chart/code_chart.h"
#include "integer_edit.h"
#include "led_bar.h"
#include "list_box.h"
#include "numbers/tables.h"
#include "picture_label.h"
#include "preview_controls.h"
#include "warning_frame.h"

// The controls of the calculator window, created in the order of the layout,
// each in its place, with its font, colours and initial text.
namespace korvix {
namespace {

constexpr int kRowStep = 25;

// Names the control for the tests (objectName) and for screen readers, puts it
// in its place and over the controls created before it.
void place(QWidget* control, const QString& objectName, const QString& accessibleName,
           const QRect& geometry) {
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
    control->setGeometry(geometry);
    control->raise();
}

// A box with its text. The text is put in once the box has its
// parent's face: the toolkit would lay out a text given to the constructor in
// its default face first.
QLineEdit* newBox(const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setText(text);
    return box;
}

// A box takes the layout's face (boxFont) from the start, so its text is laid
// out once.
void setUpBox(QLineEdit* box, bool readOnly) {
    box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    box->setReadOnly(readOnly);
}

// Items in order, each carrying its index; the first comes out selected, and
// since only the user's choice (activated) is connected, filling reports nothing.
// The tables hold the entries' English words, which the catalogues have under
// the context given.
template <typename Entries, typename TextOf>
void fillCombo(ListBox* combo, const char* context, const Entries& entries, TextOf textOf,
               int visibleRows) {
    combo->setFont(buttonFont());
    combo->setMaxVisibleItems(visibleRows);
    combo->setPalette(programPalette());
    int index = 0;
    for (const auto& entry : entries) {
        combo->addItem(QCoreApplication::translate(context, std::string(textOf(entry)).c_str()),
                       index++);
    }
    combo->setCurrentIndex(0);
}

}  // namespace

void MainWindow::createControls() {
    // The face of the boxes and labels; the buttons, lists and memo set their own.
    m_page->setFont(boxFont());

    m_peakWarningFrame = new WarningFrame(m_page);
    place(m_peakWarningFrame, QStringLiteral("PeakWarningFrame"),
          tr("Warning: peak time out of range"), {412, 350, 63, 30});
    m_peakWarningFrame->hide();

    m_thresholdWarningFrame = new WarningFrame(m_page);
    place(m_thresholdWarningFrame, QStringLiteral("ThresholdWarningFrame"),
          tr("Warning: threshold out of range"), {17, 35, 63, 305});
    m_thresholdWarningFrame->hide();

    m_schematicPicture = new PictureLabel(m_page);
    place(m_schematicPicture, QStringLiteral("SchematicPicture"), tr("Schematic"),
          {85, 15, 310, 330});
    // Unscaled from the top left corner; QLabel clips what does not fit.
    m_schematicPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showSchematicForScreen();

    const Outputs& initial = m_calculator.shown();
    for (int k = 1; k <= kLedCount; ++k) {
        auto* edit = new IntegerEdit(
            QString::number(kDefaultThresholds[static_cast<std::size_t>(k - 1)]), m_page);
        place(edit, QStringLiteral("ThresholdEdit%1").arg(k), tr("Threshold %1").arg(k),
              {23, 40 + kRowStep * (k - 1), 50, 20});
        setUpBox(edit, false);
        m_thresholdEdits[static_cast<std::size_t>(k - 1)] = edit;
    }
    for (int k = 1; k <= kLedCount; ++k) {
        auto* edit = newBox(
            QString::fromStdString(initial.codeTexts[static_cast<std::size_t>(k - 1)]), m_page);
        place(edit, QStringLiteral("CodeEdit%1").arg(k), tr("Code %1").arg(k),
              {445, 40 + kRowStep * (k - 1), 50, 20});
        setUpBox(edit, true);
        m_codeEdits[static_cast<std::size_t>(k - 1)] = edit;
    }

    createPreview();

    addLabel("CodeColumnLabel", tr("EEPROM code"), 430, 12);
    for (int k = 1; k <= 9; ++k) {
        addLabel(qPrintable(QStringLiteral("RowLabel%1").arg(k)), QString::number(k), 395,
                 42 + kRowStep * (k - 1));
    }
    for (int k = 10; k <= 12; ++k) {
        addLabel(qPrintable(QStringLiteral("RowLabel%1").arg(k)), QString::number(k), 390,
                 42 + kRowStep * (k - 1));
    }

    m_codeChart = new CodeChart(m_page);
    place(m_codeChart, QStringLiteral("CodeChart"), m_codeChart->accessibleName(),
          {10, 385, 270, 209});

    // The memo's edges lie on multiples of 4, whole pixels of a screen scaled by
    // 1.25 or 1.5, where its frame would otherwise be covered by its inside.
    m_sourceMemo = new QPlainTextEdit(m_page);
    place(m_sourceMemo, QStringLiteral("SourceMemo"), tr("Source code for the compiler"),
          {316, 400, 204, 212});
    m_sourceMemo->setFont(memoFont());
    m_sourceMemo->setReadOnly(true);
    // The program rewrites the memo; there is nothing for the user to undo.
    m_sourceMemo->setUndoRedoEnabled(false);
    m_sourceMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_sourceMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_sourceMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sourceMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette palette = m_sourceMemo->palette();
        // The selection stays visible when the memo loses the focus.
        for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        }
        m_sourceMemo->setPalette(palette);
    }
    QStringList lines;
    for (const std::string& line : initial.sourceLines) {
        lines << QString::fromStdString(line);
    }
    m_sourceMemo->setPlainText(lines.join(QLatin1Char('\n')));

    m_saveSourceButton = new QPushButton(tr("Save source code for the compiler"), m_page);
    place(m_saveSourceButton, QStringLiteral("SaveSourceButton"), m_saveSourceButton->text(),
          {10, 644, 245, 20});
    m_saveSourceButton->setFont(buttonFont());

    m_eepromLineEdit = newBox(QString::fromStdString(initial.eepromLine), m_page);
    place(m_eepromLineEdit, QStringLiteral("EepromLineEdit"), tr("EEPROM code line"),
          {10, 616, 510, 20});
    setUpBox(m_eepromLineEdit, true);

    m_filterCombo = new ListBox(m_page);
    place(m_filterCombo, QStringLiteral("FilterCombo"), tr("RC filter"), {75, 355, 65, 21});
    fillCombo(
        m_filterCombo, kFilterEntryContext.data(), kFilterEntries,
        [](std::string_view text) { return text; }, 8);

    m_peakTimeEdit = new IntegerEdit(QString::number(kDefaultPeakTime), m_page);
    place(m_peakTimeEdit, QStringLiteral("PeakTimeEdit"),
          tr("Peak indicator glow/decay time, msec"), {418, 355, 50, 20});
    setUpBox(m_peakTimeEdit, false);

    // A caption is its control's label also for screen readers (their
    // "labelled by" relation).
    addLabel("PeakTimeLabel", tr("Peak indicator glow/decay time"), 152, 357)
        ->setBuddy(m_peakTimeEdit);
    addLabel("PeakUnitLabel", tr("msec"), 482, 357);
    addLabel("FilterLabel", tr("RC filter"), 7, 357)->setBuddy(m_filterCombo);
    addLabel("EepromLineLabel", tr("EEPROM code"), 10, 598)->setBuddy(m_eepromLineEdit);

    m_saveHexButton = new QPushButton(tr("Save HEX code for the firmware file"), m_page);
    place(m_saveHexButton, QStringLiteral("SaveHexButton"), m_saveHexButton->text(),
          {275, 644, 245, 20});
    m_saveHexButton->setFont(buttonFont());

    addLabel("SourceLabel", tr("Source code for the compiler"), 325, 383)->setBuddy(m_sourceMemo);

    m_modeCombo = new ListBox(m_page);
    // Named by what it chooses; a screen reader says its entry as its value.
    place(m_modeCombo, QStringLiteral("ModeCombo"), tr("Unit"), {25, 10, 135, 21});
    fillCombo(
        m_modeCombo, kModeEntryContext.data(), kMeasurementModes,
        [](const MeasurementMode& mode) { return mode.entryText; }, 10);

    // Notes after a save, a write or a copy lie over the view of the layout, so
    // that they stay in sight however it is scrolled (placeNote).
    m_noteLine = new NoteLine(m_scrollArea->viewport());
    place(m_noteLine, QStringLiteral("NoteLine"), tr("Note"), QRect());
    m_noteLine->setFrameShape(QFrame::Box);
    m_noteLine->setIndent(4);
    m_noteLine->setAutoFillBackground(true);
    {
        QPalette palette = m_noteLine->palette();
        setNoteColours(palette);
        m_noteLine->setPalette(palette);
    }
    m_noteLine->hide();
}

void MainWindow::createPreview() {
    constexpr int kLeft = 540;
    constexpr int kWidth = 250;
    const BarPreview& initial = m_calculator.preview();

    m_ledBar = new LedBar(m_page);
    place(m_ledBar, QStringLiteral("LedBar"), tr("LED bar"), {kLeft, 36, kWidth, 26});
    m_ledBar->setLeds(initial.leds);

    m_previewSlider = new QSlider(Qt::Horizontal, m_page);
    place(m_previewSlider, QStringLiteral("PreviewSlider"), tr("LED bar preview"),
          {kLeft, 68, kWidth, 22});
    m_previewSlider->setRange(0, initial.top);
    m_previewSlider->setValue(initial.value);
    m_previewSlider->setFocusPolicy(Qt::StrongFocus);

    m_previewEdit = new IntegerEdit(QString::number(initial.value), m_page);
    place(m_previewEdit, QStringLiteral("PreviewEdit"), tr("Preview value"), {kLeft, 96, 60, 20});
    setUpBox(m_previewEdit, false);

    m_sweepButton = new QToolButton(m_page);
    place(m_sweepButton, QStringLiteral("SweepButton"), tr("Sweep"), {kLeft + 66, 95, 26, 22});
    m_sweepButton->setIcon(sweepIcon(programPalette().color(QPalette::ButtonText)));
    m_sweepButton->setToolTip(tr("Sweep from 0 to the top and back"));
    m_sweepButton->setFocusPolicy(Qt::StrongFocus);

    m_previewLine = new QLabel(m_page);
    place(m_previewLine, QStringLiteral("PreviewLine"), tr("What the LED bar shows"),
          {kLeft, 124, kWidth, 110});
    m_previewLine->setWordWrap(true);
    m_previewLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_previewCaption = addLabel("PreviewLabel", tr("LED bar preview"), kLeft, 12);
    m_previewCaption->setBuddy(m_previewSlider);

    m_sweep = new PreviewSweep(this, m_sweepButton);
    const auto step = [this](int key) { stepPreview(key); };
    m_previewSlider->installEventFilter(
        new PreviewKeys({Qt::Key_PageUp, Qt::Key_PageDown}, step, m_previewSlider));
    m_previewEdit->installEventFilter(new PreviewKeys(
        {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down}, step, m_previewEdit));
}

// A one-line label on the button face that sizes itself to its caption from its
// left and top: the text's extent and one pixel more each way.
QLabel* MainWindow::addLabel(const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, m_page);
    label->setAutoFillBackground(true);
    label->setMargin(0);
    label->setWordWrap(false);
    const QFontMetrics metrics(label->font());
    place(label, QString::fromLatin1(name), text,
          {left, top, metrics.horizontalAdvance(text) + 1, metrics.height() + 1});
    return label;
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
