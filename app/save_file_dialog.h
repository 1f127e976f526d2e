#pragma once

#include <QPointer>
#include <QString>
#include <filesystem>
#include <optional>

class QFileDialog;
class QWidget;

namespace korvix {

// Which save button asked for a file name.
enum class SaveTarget { SourceText, HexBlock };

// Asks the user where to save one of the two texts. The window goes through this
// seam so that the tests can hand it a file name instead of a dialog.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    // The chosen file, or no value when the user cancelled.
    virtual std::optional<std::filesystem::path> run(SaveTarget target,
                                                     const QString& presetName) = 0;
};

// The toolkit's save dialogs, one for the source text (SaveSourceDialog) and one
// for the HEX block (SaveHexDialog), each created on its first use and kept, and
// owned by the window so that it stays on top of it.
class SaveFileDialogs : public SaveFileDialog {
public:
    explicit SaveFileDialogs(QWidget* owner) : m_owner(owner) {}

    std::optional<std::filesystem::path> run(SaveTarget target, const QString& presetName) override;

private:
    QFileDialog* dialogFor(SaveTarget target);

    QWidget* m_owner;
    QPointer<QFileDialog> m_sourceDialog;
    QPointer<QFileDialog> m_hexDialog;
};

// A file name as the toolkit spells it, as a path of the operating system.
std::filesystem::path toPath(const QString& fileName);

}  // namespace korvix
