#include "app/text_conversions.h"

#include <QDir>

namespace korvix {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

}  // namespace korvix
