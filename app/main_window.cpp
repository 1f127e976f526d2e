#include "main_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "app/integer_edit.h"
#include "app/warning_frame.h"
#include "calc/tables.h"
#include "chart/code_chart.h"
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

constexpr int kRowStep = 25;

QFont boxFont() {
    return QFont(QStringLiteral("Arial"), 9);
}

QFont memoFont() {
    return QFont(QStringLiteral("Arial"), 10);
}

// Where the old bitmap face is missing (everywhere but old Windows) its
// successor or a face of the same width stands in, so the captions still fit.
QFont buttonFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(8);
    return font;
}

// Both pictures are PNG: telling the reader so spares loading every image
// plug-in at start-up to guess the format.
QPixmap pngPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Names the control for the tests (objectName) and for screen readers, puts it
// in its place and over the controls created before it.
void place(QWidget* control, const QString& objectName, const QString& accessibleName,
           const QRect& geometry) {
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
    control->setGeometry(geometry);
    control->raise();
}

void setUpBox(QLineEdit* box, bool readOnly) {
    box->setFont(boxFont());
    box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    box->setReadOnly(readOnly);
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Items in order, each carrying its index; the first comes out selected, and
// since only the user's choice (activated) is connected, filling reports nothing.
template <typename Entries, typename TextOf>
void fillCombo(QComboBox* combo, const Entries& entries, TextOf textOf, int visibleRows) {
    combo->setFont(buttonFont());
    combo->setEditable(false);
    combo->setMaxVisibleItems(visibleRows);
    // A narrow list keeps little room beside its arrow: "12 msec" must still fit.
    combo->setStyleSheet(QStringLiteral("QComboBox { padding-left: 2px; }"));
    int index = 0;
    for (const auto& entry : entries) {
        combo->addItem(fromUtf8(textOf(entry)), index++);
    }
    combo->setCurrentIndex(0);
}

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

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_startupTimer(this),
      m_saveFileDialog(std::make_unique<SaveFileDialogs>(this)) {
    initWindowResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Калькулятор для тахометра https://korvix.example.org"));
    setWindowIcon(QIcon(pngPicture(QStringLiteral(":/ICON0"))));
    setFont(buttonFont());
    setFixedSize(kOuterSize);
    move(0, 0);

    createControls();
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

void MainWindow::createControls() {
    m_peakWarningFrame = new WarningFrame(this);
    place(m_peakWarningFrame, QStringLiteral("PeakWarningFrame"),
          QStringLiteral("Предупреждение: время свечения вне диапазона"), {412, 350, 63, 30});
    m_peakWarningFrame->hide();

    m_thresholdWarningFrame = new WarningFrame(this);
    place(m_thresholdWarningFrame, QStringLiteral("ThresholdWarningFrame"),
          QStringLiteral("Предупреждение: порог вне диапазона"), {17, 35, 63, 305});
    m_thresholdWarningFrame->hide();

    m_schematicPicture = new QLabel(this);
    place(m_schematicPicture, QStringLiteral("SchematicPicture"), QStringLiteral("Схема"),
          {85, 15, 310, 330});
    // Unscaled from the top left corner; QLabel clips what does not fit.
    m_schematicPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_schematicPicture->setPixmap(pngPicture(QStringLiteral(":/BITMAP0")));

    const Outputs& initial = m_calculator.shown();
    for (int k = 1; k <= kLedCount; ++k) {
        auto* edit = new IntegerEdit(
            QString::number(kDefaultThresholds[static_cast<std::size_t>(k - 1)]), this);
        place(edit, QStringLiteral("ThresholdEdit%1").arg(k), QStringLiteral("Порог %1").arg(k),
              {23, 40 + kRowStep * (k - 1), 50, 20});
        setUpBox(edit, false);
        m_thresholdEdits[static_cast<std::size_t>(k - 1)] = edit;
    }
    for (int k = 1; k <= kLedCount; ++k) {
        auto* edit = new QLineEdit(
            QString::fromStdString(initial.codeTexts[static_cast<std::size_t>(k - 1)]), this);
        place(edit, QStringLiteral("CodeEdit%1").arg(k), QStringLiteral("Код %1").arg(k),
              {445, 40 + kRowStep * (k - 1), 50, 20});
        setUpBox(edit, true);
        m_codeEdits[static_cast<std::size_t>(k - 1)] = edit;
    }

    addLabel("CodeColumnLabel", QStringLiteral("Код EEPROM"), 430, 12);
    for (int k = 1; k <= 9; ++k) {
        addLabel(qPrintable(QStringLiteral("RowLabel%1").arg(k)), QString::number(k), 395,
                 42 + kRowStep * (k - 1));
    }
    for (int k = 10; k <= 12; ++k) {
        addLabel(qPrintable(QStringLiteral("RowLabel%1").arg(k)), QString::number(k), 390,
                 42 + kRowStep * (k - 1));
    }

    m_codeChart = new CodeChart(this);
    place(m_codeChart, QStringLiteral("CodeChart"), QStringLiteral("График кодов"),
          {10, 385, 270, 240});

    m_sourceMemo = new QPlainTextEdit(this);
    place(m_sourceMemo, QStringLiteral("SourceMemo"),
          QStringLiteral("Исходный код для компилятора"), {315, 420, 205, 210});
    m_sourceMemo->setFont(memoFont());
    m_sourceMemo->setReadOnly(true);
    m_sourceMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_sourceMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_sourceMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sourceMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette palette = m_sourceMemo->palette();
        palette.setColor(QPalette::Base, Qt::white);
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

    m_saveSourceButton =
        new QPushButton(QStringLiteral("Сохранить исходный код для компилятора"), this);
    place(m_saveSourceButton, QStringLiteral("SaveSourceButton"), m_saveSourceButton->text(),
          {10, 685, 245, 20});
    m_saveSourceButton->setFont(buttonFont());

    m_eepromLineEdit = new QLineEdit(QString::fromStdString(initial.eepromLine), this);
    place(m_eepromLineEdit, QStringLiteral("EepromLineEdit"), QStringLiteral("Строка кода EEPROM"),
          {10, 655, 510, 20});
    setUpBox(m_eepromLineEdit, true);

    m_filterCombo = new QComboBox(this);
    place(m_filterCombo, QStringLiteral("FilterCombo"), QStringLiteral("RC-фильтр"),
          {75, 355, 65, 21});
    fillCombo(
        m_filterCombo, kFilterEntries, [](std::string_view text) { return text; }, 8);

    m_peakTimeEdit = new IntegerEdit(QString::number(kDefaultPeakTime), this);
    place(m_peakTimeEdit, QStringLiteral("PeakTimeEdit"),
          QStringLiteral("Время свечения/убывания пик. индикатора, мсек"), {418, 355, 50, 20});
    setUpBox(m_peakTimeEdit, false);

    addLabel("PeakTimeLabel", QStringLiteral("Время свечения/убывания пик. индикатора"), 152, 357);
    addLabel("PeakUnitLabel", QStringLiteral("мсек"), 482, 357);
    addLabel("FilterLabel", QStringLiteral("RC-фильтр"), 7, 357);
    addLabel("EepromLineLabel", QStringLiteral("Код EEPROM"), 10, 632);

    m_saveHexButton = new QPushButton(QStringLiteral("Сохранить HEX код для файла прошивки"), this);
    place(m_saveHexButton, QStringLiteral("SaveHexButton"), m_saveHexButton->text(),
          {275, 685, 245, 20});
    m_saveHexButton->setFont(buttonFont());

    addLabel("SourceLabel", QStringLiteral("Исходный код для компилятора"), 325, 392);

    m_modeCombo = new QComboBox(this);
    place(m_modeCombo, QStringLiteral("ModeCombo"), QStringLiteral("Режим измерения"),
          {25, 10, 135, 21});
    fillCombo(
        m_modeCombo, kMeasurementModes, [](const MeasurementMode& mode) { return mode.entryText; },
        10);
}

// A one-line label on the button face that sizes itself to its caption from its
// left and top: the text's extent and one pixel more each way.
QLabel* MainWindow::addLabel(const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, this);
    label->setFont(boxFont());
    label->setAutoFillBackground(true);
    label->setMargin(0);
    label->setWordWrap(false);
    const QFontMetrics metrics(label->font());
    place(label, QString::fromLatin1(name), text,
          {left, top, metrics.horizontalAdvance(text) + 1, metrics.height() + 1});
    return label;
}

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

void MainWindow::setSaveFileDialog(std::unique_ptr<SaveFileDialog> dialog) {
    m_saveFileDialog = std::move(dialog);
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
    QStringList lines;
    for (const std::string& line : outputs.sourceLines) {
        lines << QString::fromStdString(line);
    }
    const QString memoText = lines.join(QLatin1Char('\n'));
    // Rebuilding the memo's document is the costliest step of a keystroke: skip it
    // when the text did not change.
    if (memoText != m_sourceMemo->toPlainText()) {
        m_sourceMemo->setPlainText(memoText);
    }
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
    saveLines(SaveTarget::SourceText, kSourceFilePreset, m_calculator.shown().sourceLines);
}

void MainWindow::saveHexBlock() {
    const Outputs& shown = m_calculator.shown();
    // Without a complete block there is nothing safe to paste into a firmware file.
    if (shown.hexBlock.empty()) {
        showMessage({kSaveCaption, hexRefusedMessage(shown.hexBlockFaults)});
        return;
    }
    saveLines(SaveTarget::HexBlock, kHexFilePreset, shown.hexBlock);
}

void MainWindow::saveLines(SaveTarget target, const char* presetName,
                           const std::vector<std::string>& lines) {
    const std::optional<std::filesystem::path> file =
        m_saveFileDialog->run(target, QString::fromUtf8(presetName));
    if (!file) {
        return;
    }
    if (const std::error_code error = writeFileAtomically(*file, textFileBytes(lines))) {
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

// Integer division truncates toward zero, so on a screen smaller than the window
// the left or top comes out negative, and the window goes there.
void MainWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - kOuterSize.width()) / 2,
         area.y() + (area.height() - kOuterSize.height()) / 2);
}

}  // namespace korvix
