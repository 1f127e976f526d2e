#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "app/save_file_dialog.h"
#include "app/window_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvix {

class CodeChart;
class IntegerEdit;
class Switchboard;
class WarningFrame;

// The calculator window. The road of an input: a threshold box corrects what the
// user types and reports an integer to the Switchboard, which checks the
// thresholds, takes the factor of the mode chosen in ModeCombo, updates the filter
// and peak-time bytes and recalculates the twelve codes; the results come back
// through WindowView into the code column, CodeChart, SourceMemo and
// EepromLineEdit (the HEX block stays with the Switchboard), and the red frames
// mark what is out of range. ModeCombo, FilterCombo and PeakTimeEdit enter the
// same road further down; StartupTimer makes the first calculation 300 ms after
// start. The window only shows what it is told and passes on what the user does.
class MainWindow : public QWidget, public WindowView {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the save dialogs (the tests hand in file names this way).
    void setSaveFileDialog(std::unique_ptr<SaveFileDialog> dialog);
    // The first calculation, as StartupTimer makes it; stops the timer.
    void runStartupCalculation();

    const Switchboard& switchboard() const { return *m_switchboard; }

    // WindowView
    std::string thresholdText(int led) const override;
    std::string peakTimeText() const override;
    int modeIndex() const override;
    int filterIndex() const override;
    void setModeIndex(int index) override;
    void setCodeText(int led, const std::string& text) override;
    void setEepromLine(const std::string& line) override;
    void setSourceText(const std::string& text) override;
    void setHexLines(const std::vector<std::string>& lines) override;
    void setThresholdWarningVisible(bool visible) override;
    void setPeakWarningVisible(bool visible) override;
    void clearChartSeries() override;
    void addChartPoint(std::optional<int32_t> value) override;
    void setChartVerticalMaximum(double value) override;
    void setChartVerticalMinimum(double value) override;
    void showMessage(const std::string& caption, const std::string& text) override;
    std::optional<std::filesystem::path> askSaveFileName(SaveTarget target,
                                                         const std::string& presetName) override;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void connectControls();
    QLabel* addLabel(const char* name, const QString& text, int left, int top);
    void fitOuterSize();
    void centreOnScreen();

    WarningFrame* m_peakWarningFrame = nullptr;
    WarningFrame* m_thresholdWarningFrame = nullptr;
    QLabel* m_schematicPicture = nullptr;
    std::array<IntegerEdit*, 12> m_thresholdEdits{};
    std::array<QLineEdit*, 12> m_codeEdits{};
    CodeChart* m_codeChart = nullptr;
    QPlainTextEdit* m_sourceMemo = nullptr;
    QPushButton* m_saveSourceButton = nullptr;
    QLineEdit* m_eepromLineEdit = nullptr;
    QComboBox* m_filterCombo = nullptr;
    IntegerEdit* m_peakTimeEdit = nullptr;
    QPushButton* m_saveHexButton = nullptr;
    QComboBox* m_modeCombo = nullptr;
    QTimer m_startupTimer;

    std::unique_ptr<SaveFileDialog> m_saveFileDialog;
    std::unique_ptr<Switchboard> m_switchboard;
    bool m_shownBefore = false;
};

}  // namespace korvix
