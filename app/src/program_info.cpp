/*
 * Puts together the window's title and the rich text of the About box. showAboutBox() takes its
 * text from aboutText(), which ends with the paragraphs of licenceText(); build macros decide
 * which of those are compiled in. The texts are translated anew at each call, so they follow the
 * translators installed at that moment.
 */
#include "program_info.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/about_box.h"

#include "app/text_conversions.h"
#include "app/window_style.h"
#include "korvix/version.h"

namespace korvix {
namespace {

const QString kProgramName = QStringLiteral("Korvix Calc");

// One paragraph of the About box, in the language chosen.
QString paragraph(const char* source) {
    // The source arrives here as a variable, which Qt's lupdate cannot collect; callers therefore
    // mark it with QT_TRANSLATE_NOOP under the same "About" context. It is not escaped, so markup
    // characters in a translation count as HTML.
    return QStringLiteral("<p>") + QCoreApplication::translate("About", source) +
           QStringLiteral("</p>");
}

}  // namespace

QString windowTitleFor(const std::optional<std::filesystem::path>& openedFirmware) {
    const QString title =
        QCoreApplication::translate("Window", "Tachometer calculator %1").arg(fromUtf8(kHomePage));
    // The document first, as desktop programs name it: a window manager that
    // shortens a long title cuts the program's title, not the file's name.
    if (openedFirmware) {
        // Joined with + and not through arg(), so a file name containing "%1" stays as it is.
        return fromPath(openedFirmware->filename()) + QStringLiteral(" — ") + title;
    }
    return title;
}

QString aboutCaption() {
    return QCoreApplication::translate("About", "About");
}

QString aboutText() {
    // Escaped because it goes into HTML twice, as the link's target and as its text: an "&" must
    // become "&amp;".
    const QString address = fromUtf8(kHomePage).toHtmlEscaped();
    // One arg() call fills both markers in a single pass, so a translation may put the version
    // before the name.
    return QStringLiteral("<p>") +
           QCoreApplication::translate("About", "%1, version %2")
               .arg(QStringLiteral("<b>%1</b>").arg(kProgramName), fromUtf8(kVersion)) +
           QStringLiteral("</p>") +
           paragraph(QT_TRANSLATE_NOOP(
               "About", "EEPROM configuration calculator for the Korvix tachometer firmware.")) +
           QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(address) + licenceText();
}

QString licenceText() {
    // The link is filled in after translation, so that translators handle only the %1 and no HTML.
    QString text =
        paragraph(QT_TRANSLATE_NOOP("About", "The program is distributed under the MIT licence.")) +
        QStringLiteral("<p>") +
        QCoreApplication::translate("About",
                                    "The program uses the Qt 6 library, which is distributed "
                                    "under the GNU LGPL version 3 (%1).")
            .arg(QStringLiteral("<a href=\"https://www.qt.io/licensing/\">"
                                "https://www.qt.io/licensing/</a>")) +
        QStringLiteral("</p>");
#ifdef KORVIX_STATIC_QT
    // The Windows build carries Qt inside the program, and its licences beside it.
    text += QStringLiteral("<p>") +
            QCoreApplication::translate(
                "About",
                "Qt %1 is linked into the program statically. The licences of Qt and the "
                "notices of the third-party components it contains (FreeType, HarfBuzz, PCRE2, "
                "libpng, zlib, double-conversion and others) are in the licenses folder beside "
                "the program; licenses\\Qt-NOTICE.txt explains how to link the program with "
                "another version of Qt.")
                .arg(QStringLiteral(QT_VERSION_STR)) +
            QStringLiteral("</p>");
#endif
#ifdef __MINGW32__
    // MinGW-w64 links its threads library into the program.
    text += paragraph(QT_TRANSLATE_NOOP(
        "About",
        "The program is statically linked with the winpthreads library of MinGW-w64, which is "
        "distributed under the MIT and BSD-3-Clause licences; their texts are in "
        "licenses\\winpthreads-NOTICE.txt beside the program."));
#endif
    // The two conditional paragraphs hang on separate macros: a build may have either, both or
    // neither.
    return text;
}

void showAboutBox(QWidget* owner) {
    QMessageBox box(QMessageBox::Information, aboutCaption(), aboutText(), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("AboutBox"));
    takeWindowLook(&box);
    // Set outright, so that the tags are read as markup without relying on the toolkit's guess
    // from the text.
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Returns only once the box is closed, which is why it can live on the stack.
    box.exec();
}

}  // namespace korvix
