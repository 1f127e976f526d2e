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
#include <QSettings>
#include <QTreeView>
#include <iterator>

#include "app/text_conversions.h"
#include "app/window_style.h"
#include "model/window_messages.h"

#ifdef _WIN32
// Last, for the registry's functions: its macros stay out of the other headers.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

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
                QMessageBox::warning(
                    this, windowTitle(),
                    translated(saveFailureMessage(toPath(file.filePath()), error)));
                return;
            }
        }
        QFileDialog::accept();
    }
};

// The toolkit's file dialogs write their last folder, history and view into
// the settings all its programs share when they close (on Windows the registry
// under HKCU\Software\QtProject\OrganizationDefaults\FileDialog) and read
// them when they open. The window keeps nothing: what was there before its
// first dialog is put back once its dialogs are gone, and what was not there
// is removed.
const QString kToolkitOrganization = QStringLiteral("QtProject");
const QString kDialogGroup = QStringLiteral("FileDialog");

#ifdef _WIN32
// Removes a key of the user's registry that holds nothing.
void removeEmptyKey(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, name, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD subkeys = 0;
    DWORD values = 0;
    const bool empty =
        ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                           nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        subkeys == 0 && values == 0;
    ::RegCloseKey(key);
    if (empty) {
        ::RegDeleteKeyW(HKEY_CURRENT_USER, name);
    }
}
#endif

// The sizes and dates of the toolkit dialog's list in the window's language;
// its list exists once the dialog is the toolkit's.
void giveListFormats(QFileDialog* dialog) {
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list != nullptr && dynamic_cast<FileListFormats*>(list->itemDelegateForColumn(
                               FileListFormats::kSizeColumn)) == nullptr) {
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
}

}  // namespace

DialogKind dialogKindFor(const QString& windowLanguage, const QStringList& systemLanguages,
                         const QString& preset) {
    if (systemLanguages.isEmpty() || languageOf(systemLanguages.front()) != windowLanguage) {
        return DialogKind::Toolkit;
    }
#ifdef _WIN32
    // MAX_PATH, the terminating zero included.
    constexpr qsizetype kSystemDialogPathLimit = 260;
    if (QDir::toNativeSeparators(QFileInfo(preset).absoluteFilePath()).size() >=
        kSystemDialogPathLimit) {
        return DialogKind::Toolkit;
    }
#else
    (void)preset;
#endif
    return DialogKind::System;
}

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

ToolkitFileDialogs::SharedState ToolkitFileDialogs::takeDialogState() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kToolkitOrganization);
    SharedState state;
    state.existed = QFileInfo::exists(settings.fileName()) || !settings.allKeys().isEmpty();
    state.grouped = settings.childGroups().contains(kDialogGroup);
    settings.beginGroup(kDialogGroup);
    for (const QString& key : settings.allKeys()) {
        state.values.insert(key, settings.value(key));
    }
    return state;
}

ToolkitFileDialogs::~ToolkitFileDialogs() {
    if (!m_stateBefore) {
        return;
    }
    // The dialogs write their state when they go.
    for (QPointer<QFileDialog>& dialog : m_dialogs) {
        delete dialog.data();
    }
    const QString fileName = [this] {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kToolkitOrganization);
        settings.remove(kDialogGroup);
        if (m_stateBefore->grouped) {
            settings.beginGroup(kDialogGroup);
            for (auto value = m_stateBefore->values.cbegin(); value != m_stateBefore->values.cend();
                 ++value) {
                settings.setValue(value.key(), value.value());
            }
            settings.endGroup();
        }
        settings.sync();
        return settings.fileName();
    }();
    if (!m_stateBefore->existed) {
#ifdef _WIN32
        (void)fileName;
        removeEmptyKey(L"Software\\QtProject\\OrganizationDefaults");
        removeEmptyKey(L"Software\\QtProject");
#else
        QFile::remove(fileName);
#endif
    }
}

namespace {

// The dialog that asks for each choice: its name for the tests, its title,
// and whether it opens a file or saves one.
struct DialogFace {
    const char* objectName;
    ScreenText (*title)();
    bool opens;
};

DialogFace dialogFaceFor(FileChoice choice) {
    switch (choice) {
        case FileChoice::SourceText:
            return {.objectName = "SaveSourceDialog", .title = saveSourceCaption, .opens = false};
        case FileChoice::HexBlock:
            return {.objectName = "SaveHexDialog", .title = saveHexCaption, .opens = false};
        case FileChoice::FirmwareToOpen:
            return {
                .objectName = "OpenFirmwareDialog", .title = openFirmwareCaption, .opens = true};
        case FileChoice::FirmwareToWrite:
            return {
                .objectName = "WriteFirmwareDialog", .title = writeFirmwareCaption, .opens = false};
    }
    return {};
}

}  // namespace

QFileDialog* ToolkitFileDialogs::dialogFor(FileChoice choice) {
    QPointer<QFileDialog>& dialog = m_dialogs[static_cast<std::size_t>(choice)];
    if (!dialog) {
        if (!m_stateBefore) {
            m_stateBefore = takeDialogState();
        }
        const DialogFace face = dialogFaceFor(choice);
        const bool firmware =
            choice == FileChoice::FirmwareToOpen || choice == FileChoice::FirmwareToWrite;
        dialog = new ExistingFolderDialog(m_owner, translated(face.title()), QDir::currentPath());
        dialog->setObjectName(QString::fromLatin1(face.objectName));
        takeWindowLook(dialog);
        dialog->setNameFilters(firmware ? QStringList{firmwareFilter(), allFilesFilter()}
                                        : QStringList{allFilesFilter()});
        dialog->setAcceptMode(face.opens ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog->setFileMode(face.opens ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Asking before an existing file is replaced is the dialog's default;
        // a write into a firmware is shown by the window's review instead
        // (what changes, old -> new), and only its configuration records
        // change, its program stays.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, choice == FileChoice::FirmwareToWrite);
        dialog->setDefaultSuffix(QString());
    }
    return dialog;
}

std::optional<std::filesystem::path> ToolkitFileDialogs::choose(FileChoice choice,
                                                                const QString& preset) {
    QFileDialog* dialog = dialogFor(choice);
    dialog->setOption(QFileDialog::DontUseNativeDialog,
                      dialogKindFor(languageOf(QLocale().name()), QLocale::system().uiLanguages(),
                                    preset) == DialogKind::Toolkit);
    giveListFormats(dialog);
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
