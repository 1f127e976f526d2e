#include "save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "output/saving.h"

namespace korvix {
namespace {

// Every file, with or without an extension, on every system.
const QString kAllFilesFilter = QStringLiteral("All (*)");

// The toolkit's own save dialog accepts a name in a folder that does not exist;
// this one refuses it and lets the user choose again. The platforms' native
// dialogs make the same check themselves while the Qt dialog stays hidden.
class ExistingFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (isVisible() && !files.isEmpty()) {
            const QFileInfo file(files.first());
            if (!file.isDir() && !file.absoluteDir().exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("Папка не найдена:\n") + file.absolutePath());
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::filesystem::path toPath(const QString& fileName) {
#ifdef _WIN32
    return std::filesystem::path(fileName.toStdWString());
#else
    return std::filesystem::path(fileName.toStdString());
#endif
}

QFileDialog* SaveFileDialogs::dialogFor(SaveTarget target) {
    QPointer<QFileDialog>& dialog = target == SaveTarget::SourceText ? m_sourceDialog : m_hexDialog;
    if (!dialog) {
        dialog = new ExistingFolderDialog(m_owner, QString::fromUtf8(kSaveCaption),
                                          QDir::currentPath(), kAllFilesFilter);
        dialog->setObjectName(target == SaveTarget::SourceText ? QStringLiteral("SaveSourceDialog")
                                                               : QStringLiteral("SaveHexDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Asking before an existing file is replaced is the dialog's default.
        dialog->setDefaultSuffix(QString());
    }
    return dialog;
}

std::optional<std::filesystem::path> SaveFileDialogs::run(SaveTarget target,
                                                          const QString& presetName) {
    QFileDialog* dialog = dialogFor(target);
    // The preset comes back on every press, whatever was chosen the time before.
    dialog->selectFile(presetName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toPath(dialog->selectedFiles().first());
}

}  // namespace korvix
