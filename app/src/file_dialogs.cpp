#include "app/file_dialogs.h"
#include "app/translations.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QTreeView>
#include <iterator>

#include "app/window_style.h"
#include "model/window_messages.h"

namespace korvix {
namespace {

// Every file, with or without an extension, on every system.
QString allFilesFilter() {
    return QCoreApplication::translate("FileDialogs", "All files (*)");
}
QString firmwareFilter() {
    return QCoreApplication::translate("FileDialogs", "Intel HEX (*.hex *.HEX)");
}

// Words the toolkit's file dialogs take from its own catalogue, which lacks them
// (the type column names a folder "Folder"): the window's catalogues carry them
// under the toolkit's context, so that a dialog speaks one language.
struct ToolkitWords {
    const char* source;
    const char* disambiguation;
};
[[maybe_unused]] constexpr ToolkitWords kFileTypeWords[] = {
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Drive", ""),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "File Folder", "Match Windows Explorer"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Shortcut", "All other platforms"),
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Unknown", ""),
};

// The toolkit's own save dialog accepts a name in a folder that does not exist;
// this one refuses it and lets the user choose again, and so it does with a
// write-protected file, before the question whether to replace it. The
// platforms' native dialogs make the folder check themselves while the Qt
// dialog stays hidden.
class ExistingFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (isVisible() && !files.isEmpty()) {
            const QFileInfo file(files.first());
            if (!file.isDir() && !file.absoluteDir().exists()) {
                QMessageBox::warning(
                    this, windowTitle(),
                    QCoreApplication::translate("FileDialogs", "Folder not found:\n%1")
                        .arg(QDir::toNativeSeparators(file.absolutePath())));
                return;
            }
            if (acceptMode() == AcceptSave && isWriteProtectedFile(toPath(file.filePath()))) {
                FileError error;
                error.problem = FileProblem::ReadOnlyFile;
                QMessageBox::warning(this, windowTitle(),
                                     shown(saveFailureMessage(toPath(file.filePath()), error)));
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

// A file's size in the window's language, as the toolkit writes it in English
// ("23 bytes", "2.33 KiB"): its locale data has neither the Russian units nor
// their plural forms ("23 байты", "2,33 KiB").
QString FileListFormats::sizeText(qint64 bytes) {
    static constexpr const char* kUnits[] = {
        QT_TRANSLATE_NOOP("FileDialogs", "%1 KiB"), QT_TRANSLATE_NOOP("FileDialogs", "%1 MiB"),
        QT_TRANSLATE_NOOP("FileDialogs", "%1 GiB"), QT_TRANSLATE_NOOP("FileDialogs", "%1 TiB"),
        QT_TRANSLATE_NOOP("FileDialogs", "%1 PiB"), QT_TRANSLATE_NOOP("FileDialogs", "%1 EiB"),
    };
    if (bytes < 1024) {
        const int count = static_cast<int>(bytes);
        return QCoreApplication::translate("FileDialogs", "%n byte(s)", nullptr, count);
    }
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    for (value /= 1024.0; value >= 1024.0 && unit + 1 < std::size(kUnits); value /= 1024.0) {
        ++unit;
    }
    return QCoreApplication::translate("FileDialogs", kUnits[unit])
        .arg(QLocale().toString(value, 'f', 2));
}

QString FileListFormats::textFor(const QModelIndex& index) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(index.model());
    if (files != nullptr && index.column() == kSizeColumn && !files->isDir(index)) {
        return sizeText(files->size(index));
    }
    if (files != nullptr && index.column() == kDateColumn) {
        return QLocale().toString(files->lastModified(index), QLocale::ShortFormat);
    }
    return index.data().toString();
}

void FileListFormats::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = textFor(index);
}

std::filesystem::path toPath(const QString& fileName) {
#ifdef _WIN32
    // Named as Windows writes it: the toolkit hands out names with "/".
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
#else
    return std::filesystem::path(fileName.toStdString());
#endif
}

QString fromPath(const std::filesystem::path& file) {
#ifdef _WIN32
    return QString::fromStdWString(file.wstring());
#else
    return QString::fromStdString(file.string());
#endif
}

QFileDialog* ToolkitFileDialogs::dialogFor(FileChoice choice) {
    struct Kind {
        const char* objectName;
        ScreenText (*title)();
        bool opens;
    };
    static constexpr Kind kKinds[] = {
        {"SaveSourceDialog", saveSourceCaption, false},
        {"SaveHexDialog", saveHexCaption, false},
        {"OpenFirmwareDialog", openFirmwareCaption, true},
        {"WriteFirmwareDialog", writeFirmwareCaption, false},
    };
    const auto index = static_cast<std::size_t>(choice);
    QPointer<QFileDialog>& dialog = m_dialogs[index];
    if (!dialog) {
        const Kind& kind = kKinds[index];
        const bool firmware =
            choice == FileChoice::FirmwareToOpen || choice == FileChoice::FirmwareToWrite;
        dialog = new ExistingFolderDialog(m_owner, shown(kind.title()), QDir::currentPath());
        dialog->setObjectName(QString::fromLatin1(kind.objectName));
        if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
            auto* formats = new FileListFormats(list);
            list->setItemDelegateForColumn(FileListFormats::kSizeColumn, formats);
            list->setItemDelegateForColumn(FileListFormats::kDateColumn, formats);
            // The toolkit gives the columns widths measured on English samples
            // (or kept from an earlier run), which cut Russian sizes and dates
            // and long names while room is left on the right: each column is
            // as wide as what it shows, and the list scrolls sideways where the
            // names are longer than the dialog is wide.
            QHeaderView* header = list->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
        }
        takeWindowLook(dialog);
        dialog->setNameFilters(firmware ? QStringList{firmwareFilter(), allFilesFilter()}
                                        : QStringList{allFilesFilter()});
        dialog->setAcceptMode(kind.opens ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog->setFileMode(kind.opens ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Asking before an existing file is replaced is the dialog's default;
        // writing into a firmware replaces none: only its configuration
        // records change, its program stays.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, choice == FileChoice::FirmwareToWrite);
        dialog->setDefaultSuffix(QString());
    }
    return dialog;
}

std::optional<std::filesystem::path> ToolkitFileDialogs::choose(FileChoice choice,
                                                                const QString& preset) {
    QFileDialog* dialog = dialogFor(choice);
    // The preset comes back on every press, whatever was chosen the time before:
    // its folder first, then its name, since Windows' own dialog takes only the
    // name of a whole path and would stay in the folder it started in.
    if (!preset.isEmpty()) {
        const QFileInfo presetFile(preset);
        dialog->setDirectory(presetFile.absolutePath());
        dialog->selectFile(presetFile.fileName());
    }
    const int result = dialog->exec();
    // The list of names the file name box offered may still be open when Enter
    // accepted the dialog: left floating over the window, it would take the
    // user's next click just to close itself.
    for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        if (QAbstractItemView* names = completer->popup(); names->isVisible()) {
            names->hide();
        }
    }
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toPath(dialog->selectedFiles().first());
}

}  // namespace korvix
