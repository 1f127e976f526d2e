#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <new>
#include <utility>

#include "app/main_window.h"
#include "app/text_conversions.h"
#include "app/translations.h"
#include "app/window_style.h"
#include "files/files.h"
#include "firmware/eeprom_image.h"
#include "firmware/firmware_writing.h"
#include "firmware/intel_hex.h"
#include "firmware/text_file.h"
#include "firmware/texts.h"
#include "focus_return.h"
#include "integer_edit.h"
#include "list_box.h"
#include "model/firmware_review.h"
#include "model/window_messages.h"
#include "numbers/tables.h"
#include "program_info.h"

// Files in the window: opening a firmware into the inputs, writing the
// configuration into one, saving the source text and the HEX block, copying
// the HEX block and the EEPROM line; the file dialogs they ask through.
namespace korvix {
namespace {

// The local files of a drag, in the order given.
std::vector<std::filesystem::path> localFiles(const QMimeData* data) {
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            files.push_back(toPath(url.toLocalFile()));
        }
    }
    return files;
}

// The window reads regular files only: a FIFO or a device could keep it waiting.
ReadLimits windowReadLimits() {
    ReadLimits limits;
    limits.regularFilesOnly = true;
    return limits;
}

}  // namespace

std::optional<MainWindow::LoadedFirmware> MainWindow::loadFirmware(
    const std::filesystem::path& file, const ScreenText& caption) {
    FileReading content = readFirmwareFile(file, windowReadLimits());
    if (content.error) {
        showMessage({caption, readFailureMessage(file, content.error)});
        return std::nullopt;
    }
    try {
        HexReading reading = readFirmwareHex(content.bytes, kConfigurationAddresses);
        if (reading.error) {
            showMessage({caption, brokenFirmwareMessage(file, *reading.error)});
            return std::nullopt;
        }
        return LoadedFirmware{std::move(content.bytes), std::move(reading.file)};
    } catch (const std::bad_alloc&) {
        FileError noMemory;
        noMemory.problem = FileProblem::OutOfMemory;
        showMessage({caption, readFailureMessage(file, noMemory)});
        return std::nullopt;
    }
}

int MainWindow::chosenMode() const {
    return std::clamp(m_modeCombo->currentIndex(), 0, kModeCount - 1);
}

void MainWindow::chooseAndOpenFirmware() {
    const QString preset =
        dialogPreset(m_firmwareFile ? fromPath(m_firmwareFile->filename()) : QString());
    if (const auto file = chooseFile(FileChoice::FirmwareToOpen, preset)) {
        openFirmware(*file);
    }
}

void MainWindow::openFirmware(const std::filesystem::path& file) {
    const std::optional<LoadedFirmware> firmware = loadFirmware(file, openFirmwareCaption());
    if (!firmware) {
        return;
    }
    // The thresholds are those the codes stand for in the unit chosen now.
    const int mode = chosenMode();
    const OpenedConfiguration opened =
        openConfiguration(firmware->file, kMeasurementModes[static_cast<std::size_t>(mode)].factor);
    if (const ScreenText problem = configurationProblemMessage(file, opened, mode);
        !problem.empty()) {
        showMessage({openFirmwareCaption(), problem});
        return;
    }
    const FirmwareEntries& read = opened.entries;
    for (std::size_t i = 0; i < m_thresholdEdits.size(); ++i) {
        m_thresholdEdits[i]->setValue(*read.thresholds[i]);
    }
    m_filterCombo->setCurrentIndex(*read.filterIndex);
    m_peakTimeEdit->setValue(read.peakTime);
    setOpenedFirmware(file);
    // Then the usual recalculation, as a choice in the mode list makes it.
    apply(m_calculator.modeChosen(inputs()));
}

void MainWindow::writeFirmware() {
    const Outputs& shown = m_calculator.shown();
    // Codes that do not fit in a byte, and inputs not in use, refuse it before
    // any dialog: a firmware gets only what the window shows.
    if (const ScreenText refusal = firmwareWriteRefusal(shown, m_calculator.refused());
        !refusal.empty()) {
        showMessage({writeFirmwareCaption(), refusal});
        return;
    }
    // One dialog: the firmware to write into, the opened one preset.
    const std::optional<std::filesystem::path> target =
        chooseFile(FileChoice::FirmwareToWrite,
                   dialogPreset(m_firmwareFile ? fromPath(m_firmwareFile->filename()) : QString()));
    if (!target) {
        return;
    }
    // Read now, not when the dialog opened: a newer program in the file
    // survives, and what the review shows is what is written.
    FirmwareWrite write(*target, m_firmwareFile.value_or(std::filesystem::path()),
                        ProgramSource::TargetWhenItExists,
                        configurationRange(*eepromImage(*shown.settings)), windowReadLimits());
    if (write.prepared().failed()) {
        showMessage(
            {writeFirmwareCaption(), firmwareWriteFailureMessage(*target, write.prepared())});
        return;
    }
    if (write.changesNothing()) {
        setOpenedFirmware(*target);
        showNote(alreadyHoldsNotice(*target));
        return;
    }
    if (!reviewWrite(write, *target)) {
        return;
    }
    std::string previous;
    const FirmwareWriting writing = write.commit(&previous);
    if (writing.notWritten()) {
        showMessage({writeFirmwareCaption(), firmwareWriteFailureMessage(*target, writing)});
        return;
    }
    // The file written is the one open from now on.
    setOpenedFirmware(*target);
    // Undo puts back what was there only while the file is as this window
    // last saw it: as written, or as read back.
    if (write.replacesTarget()) {
        m_undoableWrite = UndoableWrite{
            *target, writing.check.bytesFound.value_or(write.patchedBytes()), std::move(previous)};
    } else {
        m_undoableWrite.reset();
    }
    showUndoableWrite();
    if (writing.check.failed()) {
        const int mode = chosenMode();
        showMessage(
            {writeFirmwareCaption(),
             writtenFirmwareCheckMessage(*target, writing.check, write.replacesTarget(),
                                         kMeasurementModes[static_cast<std::size_t>(mode)].factor,
                                         modeEntryWords(mode))});
        return;
    }
    showNote(firmwareWrittenNotice(*target));
}

bool MainWindow::reviewWrite(const FirmwareWrite& write, const std::filesystem::path& target) {
    const int mode = chosenMode();
    ReviewedWrite reviewed;
    reviewed.target = target;
    if (write.replacesTarget()) {
        reviewed.before = write.configurationBefore().value_or(ConfigurationReading{});
    } else {
        reviewed.programFrom = write.prepared().programFile;
    }
    if (const std::optional<ConfigurationReading> after = write.configurationAfter();
        after && after->configuration) {
        reviewed.after = *after->configuration;
    }
    const QString text = translated(firmwareReviewText(
        reviewed, kMeasurementModes[static_cast<std::size_t>(mode)].factor, modeEntryWords(mode)));
    QMessageBox box(QMessageBox::Question, translated(writeFirmwareCaption()), text,
                    QMessageBox::Save | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("FirmwareReviewBox"));
    box.button(QMessageBox::Save)->setText(translated(reviewWriteButton()));
    // Nothing is written by Enter or Escape alone.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setAccessibleDescription(text);
    takeWindowLook(&box);
    const FocusReturn focusReturn(this);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Save);
}

void MainWindow::undoFirmwareWrite() {
    if (!m_undoableWrite) {
        return;
    }
    const UndoableWrite& undo = *m_undoableWrite;
    const FirmwareRestoring restoring =
        restoreFirmware(undo.file, undo.written, undo.previous, windowReadLimits());
    // The previous bytes stay for another try whatever went wrong.
    if (restoring.changedSinceWritten) {
        showMessage({undoWriteCaption(), changedSinceWrittenMessage(undo.file)});
        return;
    }
    if (restoring.readError) {
        showMessage({undoWriteCaption(), readFailureMessage(undo.file, restoring.readError)});
        return;
    }
    if (restoring.writeError) {
        showMessage({undoWriteCaption(), saveFailureMessage(undo.file, restoring.writeError)});
        return;
    }
    const std::filesystem::path file = undo.file;
    m_undoableWrite.reset();
    showUndoableWrite();
    showNote(restoredNotice(file));
}

void MainWindow::showUndoableWrite() {
    m_undoWriteAction->setText(translated(
        undoWriteEntry(m_undoableWrite ? std::optional(m_undoableWrite->file) : std::nullopt)));
    m_undoWriteAction->setEnabled(m_undoableWrite.has_value());
}

void MainWindow::copyHexBlock() {
    const Outputs& shown = m_calculator.shown();
    if (shown.hexBlock.empty()) {
        showMessage({saveCaption(), hexCopyRefusedMessage(shown)});
        return;
    }
    QString text;
    for (const std::string& line : shown.hexBlock) {
        text += QString::fromStdString(line) + QStringLiteral("\r\n");
    }
    QGuiApplication::clipboard()->setText(text);
    showNote(hexBlockCopiedNotice());
}

void MainWindow::copyEepromLine() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_calculator.shown().eepromLine));
    showNote(eepromLineCopiedNotice());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!localFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::filesystem::path> files = localFiles(event->mimeData());
    if (files.empty()) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so that a message box does not keep the
    // program the file came from waiting.
    QMetaObject::invokeMethod(
        this,
        [this, files] {
            if (files.size() != 1) {
                showMessage({openFirmwareCaption(), oneFirmwareAtATime()});
                return;
            }
            openFirmware(files.front());
        },
        Qt::QueuedConnection);
}

void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    m_fileDialogs = std::move(dialogs);
}

std::optional<std::filesystem::path> MainWindow::chooseFile(FileChoice choice,
                                                            const QString& preset) {
    const FocusReturn focusReturn(this);
    return m_fileDialogs->choose(choice, preset);
}

QString MainWindow::dialogPreset(const QString& name) const {
    // The folder of the open firmware, or before any the one the program was started in.
    const std::filesystem::path folder =
        m_firmwareFile ? m_firmwareFile->parent_path() : m_startFolder;
    return fromPath(folder / toPath(name));
}

void MainWindow::setOpenedFirmware(const std::filesystem::path& file) {
    m_firmwareFile = file;
    setWindowTitle(windowTitleFor(file));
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
    showNote(savedNotice(*file));
}

}  // namespace korvix
