#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariantMap>
#include <array>
#include <filesystem>
#include <optional>

class QFileDialog;
class QWidget;

namespace korvix {

// What the user is asked to choose a file for.
enum class FileChoice {
    SourceText,       // "Сохранить исходный код для компилятора"
    HexBlock,         // "Сохранить HEX код для файла прошивки"
    FirmwareToOpen,   // a firmware's HEX file to read the configuration from
    FirmwareToWrite,  // where the firmware with the new configuration goes
};

// Asks the user for a file. The window goes through this seam so that the tests
// can hand it file names instead of dialogs.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or no value when the user cancelled. The preset is a whole
    // path: the dialog starts in its folder with its name put in; a preset that
    // ends with a separator names only the folder.
    virtual std::optional<std::filesystem::path> choose(FileChoice choice,
                                                        const QString& preset) = 0;
};

// Which dialog asks for a file: the system's own where it speaks the window's
// language (the first of the system's languages, QLocale::uiLanguages) and can
// show the preset's folder, the toolkit's in the window's language otherwise.
// Windows' own dialog shows no folder whose path, with the name, has 260
// characters or more: it would start elsewhere and write there.
enum class DialogKind { System, Toolkit };
DialogKind dialogKindFor(const QString& windowLanguage, const QStringList& systemLanguages,
                         const QString& preset);

// The toolkit's file dialogs: one per choice (SaveSourceDialog, SaveHexDialog,
// OpenFirmwareDialog, WriteFirmwareDialog), each created on its first use and
// kept, and owned by the window so that it stays on top of it. They keep no
// state of their own between runs (last folder, history, view): each starts
// in the folder of the preset, and the settings the toolkit's dialogs share
// are left as they were found.
class ToolkitFileDialogs : public FileDialogs {
public:
    explicit ToolkitFileDialogs(QWidget* owner) : m_owner(owner) {}
    ~ToolkitFileDialogs() override;
    ToolkitFileDialogs(const ToolkitFileDialogs&) = delete;
    ToolkitFileDialogs& operator=(const ToolkitFileDialogs&) = delete;

    std::optional<std::filesystem::path> choose(FileChoice choice, const QString& preset) override;

private:
    // The toolkit's dialog settings, shared by all its programs, as they were
    // before the first dialog: put back when the dialogs go.
    struct SharedState {
        bool existed = false;  // the store of the toolkit's settings at all
        bool grouped = false;  // its group of the file dialogs
        QVariantMap values;
    };
    static SharedState takeDialogState();

    QFileDialog* dialogFor(FileChoice choice);

    QWidget* m_owner;
    std::array<QPointer<QFileDialog>, 4> m_dialogs;
    std::optional<SharedState> m_stateBefore;
};

// The sizes and dates in the list of a toolkit file dialog, in the window's
// language as the rest of the dialog speaks it: the toolkit writes them in the
// system's ("17 Dec", "19.53 KiB" in a Russian window on an English desktop),
// and in the toolkit's English units whatever the language.
class FileListFormats : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The columns of the list it writes.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;

    // What a cell of the list shows.
    QString textFor(const QModelIndex& index) const;
    // A file's size in the window's language: "23 байта", "2,33 КиБ".
    static QString sizeText(qint64 bytes);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace korvix
