#include "app/window_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <QResource>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "chart/installed_families.h"

namespace korvix {

namespace {

QFont arial(int pointSize) {
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setFamilies(arialFamilies());
    return font;
}

}  // namespace

QFont boxFont() {
    return arial(9);
}

QFont memoFont() {
    return arial(10);
}

// Where the old bitmap face is missing (everywhere but old Windows) its
// successor or a face of the same width stands in, so the captions still fit.
QFont buttonFont() {
    static const QStringList families =
        installedFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                           QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont font;
    font.setFamilies(families);
    font.setPointSize(8);
    return font;
}

void loadFaces() {
    for (const QFont& face : {boxFont(), memoFont(), buttonFont()}) {
        QFontMetrics(face).horizontalAdvance(QStringLiteral("EEPROM 0123456789ABCDEF"));
    }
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
        // Tooltips black on white as the boxes, not in the system's colours
        // (grey on white under some Windows themes).
        palette.setColor(group, QPalette::ToolTipBase, white);
        palette.setColor(group, QPalette::ToolTipText, black);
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

bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

namespace {

double relativeLuminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

}  // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor distinctOn(const QColor& colour, const QColor& background, double ratio) {
    const QColor rgb = colour.toRgb();
    // Away from the background: towards white on a dark one, black on a light one.
    const QColor away =
        relativeLuminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step <= 20; ++step) {
        const QColor candidate = mixed(rgb, away, step / 20.0);
        if (contrastRatio(candidate, background) >= ratio) {
            return candidate;
        }
    }
    return away;
}

QPalette windowPalette(const QPalette& desktop) {
    if (!isDarkPalette(desktop)) {
        return classicPalette();
    }
    QPalette palette = desktop;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Tooltips in the boxes' colours, as under the light scheme.
        palette.setColor(group, QPalette::ToolTipBase, palette.color(group, QPalette::Base));
        palette.setColor(group, QPalette::ToolTipText, palette.color(group, QPalette::Text));
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> texts[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
        };
        for (const auto& [text, background] : texts) {
            palette.setColor(
                group, text,
                distinctOn(palette.color(group, text), palette.color(group, background), 4.5));
        }
    }
    return palette;
}

void setNoteColours(QPalette& palette) {
    if (isDarkPalette(palette)) {
        palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    } else {
        palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
        palette.setColor(QPalette::WindowText, Qt::black);
    }
}

namespace {

// The palette the program set last, as the application gives it back; none
// before the program set one.
std::optional<QPalette>& lastProgramPalette() {
    static std::optional<QPalette> palette;
    return palette;
}

}  // namespace

// The application's palette is the desktop's until the program sets its own;
// one that differs from what the program set is the desktop's again (a
// platform theme that changed it).
void takeProgramLook() {
    const QPalette current = QApplication::palette();
    if (current != lastProgramPalette()) {
        QApplication::setPalette(windowPalette(current));
        lastProgramPalette() = QApplication::palette();
    }
    QApplication::setFont(buttonFont());
    QToolTip::setPalette(*lastProgramPalette());
}

QPalette programPalette() {
    return lastProgramPalette().value_or(windowPalette(QApplication::palette()));
}

void takeWindowLook(QWidget* dialog) {
    dialog->setFont(buttonFont());
    dialog->setPalette(programPalette());
}

// Telling the reader the format spares loading every image plug-in to guess it.
QPixmap pngPicture(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// A PAM header ("P7", then WIDTH, HEIGHT, DEPTH 3 or 4 and MAXVAL 255, one a
// line, and comment lines, up to ENDHDR; resources/generate.sh pads it to a
// whole number of 4 bytes), then the rows of R G B (A) bytes, compiled in uncompressed:
// the picture is taken from the program's memory as it lies, with nothing to
// decode. The window draws exactly the pixels the PNG files hold.
QPixmap storedPicture(const QString& resource) {
    const QResource file(resource);
    const QByteArray bytes = file.uncompressedData();
    constexpr char kEnd[] = "\nENDHDR\n";
    const qsizetype end = bytes.indexOf(kEnd);
    if (!bytes.startsWith("P7\n") || end < 0) {
        return {};
    }
    int width = 0;
    int height = 0;
    int depth = 0;
    int maximum = 0;
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        const int value = words.value(1).toInt();
        if (words.size() != 2) {
            continue;
        }
        if (words[0] == "WIDTH") {
            width = value;
        } else if (words[0] == "HEIGHT") {
            height = value;
        } else if (words[0] == "DEPTH") {
            depth = value;
        } else if (words[0] == "MAXVAL") {
            maximum = value;
        }
    }
    const qsizetype start = end + qsizetype(sizeof kEnd) - 1;
    if (width <= 0 || height <= 0 || (depth != 3 && depth != 4) || maximum != 255 ||
        bytes.size() - start != qsizetype(width) * height * depth) {
        return {};
    }
    QImage pixels(reinterpret_cast<const uchar*>(bytes.constData() + start), width, height,
                  qsizetype(width) * depth,
                  depth == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // An uncompressed resource's bytes lie in the program for as long as it
    // runs: the picture is drawn from them as they lie, neither converted nor
    // copied. Bytes unpacked from a compressed one go with this function, and
    // rows that do not start on a 4-byte boundary are not for the toolkit to
    // read in place: those are copied first.
    const bool aligned =
        reinterpret_cast<quintptr>(pixels.constBits()) % 4 == 0 && pixels.bytesPerLine() % 4 == 0;
    if (file.compressionAlgorithm() != QResource::NoCompression || !aligned) {
        pixels = pixels.copy();
    }
    return QPixmap::fromImage(std::move(pixels), Qt::NoFormatConversion);
}

}  // namespace korvix
