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

QPalette classicPalette() {
    const QColor buttonFace(0xF0, 0xF0, 0xF0);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    QPalette palette(buttonFace);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, buttonFace);
        palette.setColor(group, QPalette::Button, buttonFace);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::AlternateBase, buttonFace);
        palette.setColor(group, QPalette::WindowText, black);
        palette.setColor(group, QPalette::ButtonText, black);
        palette.setColor(group, QPalette::Text, black);
        palette.setColor(group, QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
        palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
        palette.setColor(group, QPalette::HighlightedText, white);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, buttonFace);
    palette.setColor(QPalette::Disabled, QPalette::Window, buttonFace);
    palette.setColor(QPalette::Disabled, QPalette::Button, buttonFace);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, QColor(0x6D, 0x6D, 0x6D));
    }
    return palette;
}

void takeWindowLook(QWidget* dialog) {
    dialog->setFont(buttonFont());
    dialog->setPalette(classicPalette());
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
