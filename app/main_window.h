#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "app/save_file_dialog.h"
#include "calc/calculator.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvix {

class CodeChart;
class IntegerEdit;
class WarningFrame;

// The calculator window. It turns every input into one call of the Calculator
// (calc/calculator.h, where the road of a keystroke is told) with the inputs
// read as values, and shows the WindowUpdate it gets back in one place
// (apply): message boxes first, then the code column, CodeChart, SourceMemo,
// EepromLineEdit and the red frames. The save buttons write what the last
// calculation left. StartupTimer makes the first calculation 300 ms after start.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the save dialogs (the tests hand in file names this way).
    void setSaveFileDialog(std::unique_ptr<SaveFileDialog> dialog);
    // The first calculation, as StartupTimer makes it; stops the timer.
    void runStartupCalculation();

    const Calculator& calculator() const { return m_calculator; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void orderTabs();
    void connectControls();
    QLabel* addLabel(const char* name, const QString& text, int left, int top);
    void fitOuterSize();
    void centreOnScreen();
    void showSchematicForScreen();

    WindowInputs inputs() const;
    void apply(const WindowUpdate& update);
    void showOutputs(const Outputs& outputs);
    void showMessage(const Message& message);
    void saveSourceText();
    void saveHexBlock();
    void saveLines(SaveTarget target, const char* presetName,
                   const std::vector<std::string>& lines);

    Calculator m_calculator;

    WarningFrame* m_peakWarningFrame = nullptr;
    WarningFrame* m_thresholdWarningFrame = nullptr;
    QLabel* m_schematicPicture = nullptr;
    std::array<IntegerEdit*, kLedCount> m_thresholdEdits{};
    std::array<QLineEdit*, kLedCount> m_codeEdits{};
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
    bool m_shownBefore = false;
};

}  // namespace korvix
