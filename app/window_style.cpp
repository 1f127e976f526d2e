#include "app/window_style.h"

#include <QImageReader>

namespace korvix {

QFont boxFont() {
    return QFont(QStringLiteral("Arial"), 9);
}

QFont memoFont() {
    return QFont(QStringLiteral("Arial"), 10);
}

// Where the old bitmap face is missing (everywhere but old Windows) its
// successor or a face of the same width stands in, so the captions still fit.
QFont buttonFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(8);
    return font;
}

// Both pictures are PNG: telling the reader so spares loading every image
// plug-in at start-up to guess the format.
QPixmap pngPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace korvix
