#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "app/file_dialogs.h"
#include "firmware/intel_hex.h"
#include "model/calculator.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;

namespace korvix {

class CodeChart;
class FirmwareWrite;
class IntegerEdit;
class LedBar;
class ListBox;
class NoteLine;
class FocusLeaves;
class PreviewSweep;
class WarningFrame;

// The calculator window. It turns every input into one call of the Calculator
// (model/calculator.h, where the road of a keystroke is told) with the inputs
// read as values, and shows the WindowUpdate it gets back in one place
// (apply): the code column, CodeChart, SourceMemo, EepromLineEdit and the red
// frames with their tooltips. The save buttons write what the last
// calculation left. StartupTimer makes the first calculation 300 ms after start.
// Beyond that the window opens a firmware's HEX file (Ctrl+O or a dropped file)
// into its inputs, writes the configuration into one (Ctrl+Shift+S: what
// changes is shown first, the file is checked after; the last write can be
// undone), and copies the HEX block and the EEPROM line. Beside the codes, the
// LED bar preview shows what the tachometer lights at a value of the unit (a
// slider, a box, a sweep), the Calculator working out the bar as for any other
// input. Its menu bar holds every action, above the page of controls; a right
// click shows the firmware and copy actions and About.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the file dialogs (the tests hand in file names this way).
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);
    // The first calculation, as StartupTimer makes it; stops the timer. A file
    // given to openAtStart is then opened as Ctrl+O opens it.
    void runStartupCalculation();
    void openAtStart(const std::filesystem::path& file);

    const Calculator& calculator() const { return m_calculator; }

    // Reads the configuration of a firmware's HEX file into the inputs and
    // recalculates; a file that cannot be shown gets a message and changes nothing.
    void openFirmware(const std::filesystem::path& file);

    // The firmware that Ctrl+Shift+S writes into; the title names it.
    const std::optional<std::filesystem::path>& openedFirmware() const { return m_firmwareFile; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    // What the window's first paint does without, given right after it: the
    // icon, a picture the desktop takes at its largest size.
    void finishAfterFirstPaint();
    // The LED bar preview, right of the code column.
    void createPreview();
    void orderTabs();
    void connectControls();
    QLabel* addLabel(const char* name, const QString& text, int left, int top);
    // The menu bar's height inside the window (none where the desktop shows the menu).
    int menuBarHeight() const;
    // The page's view lies under the menu bar and takes the rest of the window.
    void placeScrollArea();
    // The page moves by whole pixels of the screen, and a note in sight stays in sight.
    void scrollByScreenPixels();
    void fitOuterSize();
    // The frame around the client area, as wide as the user sees it.
    QSize frameExtent() const;
    void centreOnScreen();
    void showSchematicForScreen();

    WindowInputs inputs() const;
    // The entry of the mode list chosen now: the unit a firmware's values are shown in.
    int chosenMode() const;
    void apply(const WindowUpdate& update);
    void showOutputs(const Outputs& outputs);
    void showPreview(const BarPreview& preview);
    // The preview's value moved by its slider, its box, its keys or the sweep.
    void movePreview(int value);
    // Page Up, Page Down, Up or Down on the preview's slider or box.
    void stepPreview(int key);
    void showMessage(const Message& message);
    // A short note over the bottom of the window that goes away by itself.
    void showNote(const ScreenText& text);
    // Puts the note at its place in the layout when that is in view, else over
    // the bottom of the view.
    void placeNote();
    // What a file dialog is preset with: the name in the folder of the open
    // firmware, or before any in the folder the program was started in.
    QString dialogPreset(const QString& name) const;
    // The firmware that is open from now on, named in the title.
    void setOpenedFirmware(const std::filesystem::path& file);
    void showAbout();
    // The keys of the actions, in a message (Help, F1).
    void showShortcuts();
    void createActions();
    void createMenuBar();
    void showContextMenu(const QPoint& position);
    void saveSourceText();
    void saveHexBlock();
    // Every file dialog of the window; the focus comes back to where it was.
    std::optional<std::filesystem::path> chooseFile(FileChoice choice, const QString& preset);
    void saveLines(FileChoice choice, const char* presetName,
                   const std::vector<std::string>& lines);
    void chooseAndOpenFirmware();
    void writeFirmware();
    // Shows what a prepared write changes; true when the user chose to write.
    bool reviewWrite(const FirmwareWrite& write, const std::filesystem::path& target);
    // Puts back what the last write from this window replaced.
    void undoFirmwareWrite();
    // The undo entry names the file of the last write, or is disabled.
    void showUndoableWrite();
    void copyHexBlock();
    void copyEepromLine();

    // A firmware's HEX text as read, with its records.
    struct LoadedFirmware {
        std::string text;
        HexFile file;
    };
    std::optional<LoadedFirmware> loadFirmware(const std::filesystem::path& file,
                                               const ScreenText& caption);

    Calculator m_calculator;

    // The controls lie on one fixed layout; on a screen smaller than the window
    // it scrolls, so that every control stays within reach.
    QScrollArea* m_scrollArea = nullptr;
    // The page that holds every control at its place and scrolls in the area.
    QWidget* m_page = nullptr;

    WarningFrame* m_peakWarningFrame = nullptr;
    WarningFrame* m_thresholdWarningFrame = nullptr;
    QLabel* m_schematicPicture = nullptr;
    std::array<IntegerEdit*, kLedCount> m_thresholdEdits{};
    std::array<QLineEdit*, kLedCount> m_codeEdits{};
    CodeChart* m_codeChart = nullptr;
    QPlainTextEdit* m_sourceMemo = nullptr;
    QPushButton* m_saveSourceButton = nullptr;
    QLineEdit* m_eepromLineEdit = nullptr;
    ListBox* m_filterCombo = nullptr;
    IntegerEdit* m_peakTimeEdit = nullptr;
    QPushButton* m_saveHexButton = nullptr;
    ListBox* m_modeCombo = nullptr;
    QLabel* m_previewCaption = nullptr;
    LedBar* m_ledBar = nullptr;
    QSlider* m_previewSlider = nullptr;
    IntegerEdit* m_previewEdit = nullptr;
    QToolButton* m_sweepButton = nullptr;
    QLabel* m_previewLine = nullptr;
    PreviewSweep* m_sweep = nullptr;
    // Puts the bar's value back into the preview's box when it is left empty;
    // removed before the window's parts go, whose closing moves the focus.
    FocusLeaves* m_previewBoxLeft = nullptr;
    QTimer m_startupTimer;
    NoteLine* m_noteLine = nullptr;
    QTimer m_noteTimer;

    QMenuBar* m_menuBar = nullptr;
    QAction* m_openFirmwareAction = nullptr;
    QAction* m_writeFirmwareAction = nullptr;
    QAction* m_undoWriteAction = nullptr;
    QAction* m_saveSourceAction = nullptr;
    QAction* m_saveHexAction = nullptr;
    QAction* m_copyHexBlockAction = nullptr;
    QAction* m_copyEepromLineAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_shortcutsAction = nullptr;
    QAction* m_aboutAction = nullptr;

    std::unique_ptr<FileDialogs> m_fileDialogs;
    // The firmware file last opened or chosen to write into.
    std::optional<std::filesystem::path> m_firmwareFile;
    // The last write from this window that replaced a firmware: its bytes
    // before and the bytes it left, kept for the window's lifetime (closing
    // says nothing: the file is the user's).
    struct UndoableWrite {
        std::filesystem::path file;
        std::string written;
        std::string previous;
    };
    std::optional<UndoableWrite> m_undoableWrite;
    std::filesystem::path m_startFolder;
    std::optional<std::filesystem::path> m_fileAtStart;
    bool m_shownBefore = false;
    bool m_paintedBefore = false;
};

}  // namespace korvix
