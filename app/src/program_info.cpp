#include "program_info.h"

#include <QMessageBox>

#include "app/about_box.h"

#include "app/file_dialogs.h"
#include "app/window_style.h"
#include "korvix/version.h"

namespace korvix {
namespace {

const QString kProgramName = QStringLiteral("Korvix Calc");

}  // namespace

QString windowTitleFor(const std::optional<std::filesystem::path>& openedFirmware) {
    const QString title = QStringLiteral("Калькулятор для тахометра ") + fromUtf8(kHomePage);
    // The document first, as desktop programs name it: a window manager that
    // shortens a long title cuts the program's title, not the file's name.
    if (openedFirmware) {
        return fromPath(openedFirmware->filename()) + QStringLiteral(" — ") + title;
    }
    return title;
}

QString aboutCaption() {
    return QStringLiteral("О программе");
}

QString aboutText() {
    const QString address = fromUtf8(kHomePage).toHtmlEscaped();
    return QStringLiteral(
               "<p><b>%1</b>, версия %2</p>"
               "<p>Калькулятор конфигурации EEPROM для прошивки тахометра Korvix.</p>"
               "<p><a href=\"%3\">%3</a></p>")
               .arg(kProgramName, fromUtf8(kVersion), address) +
           licenceText();
}

QString licenceText() {
    QString text = QStringLiteral(
        "<p>Программа распространяется по лицензии MIT.</p>"
        "<p>Программа использует библиотеку Qt 6, которая распространяется по лицензии GNU LGPL "
        "версии 3 (<a "
        "href=\"https://www.qt.io/licensing/\">https://www.qt.io/licensing/</a>).</p>");
#ifdef KORVIX_STATIC_QT
    // The Windows build carries Qt inside the program, and its licences beside it.
    text += QStringLiteral(
                "<p>Qt %1 связана с программой статически. Тексты лицензий Qt и уведомления о "
                "сторонних компонентах в её составе (FreeType, HarfBuzz, PCRE2, libpng, zlib, "
                "double-conversion и другие) лежат в папке licenses рядом с программой; как "
                "связать программу с другой версией Qt, объясняет licenses\\Qt-NOTICE.txt.</p>")
                .arg(QStringLiteral(QT_VERSION_STR));
#endif
#ifdef __MINGW32__
    // MinGW-w64 links its threads library into the program.
    text += QStringLiteral(
        "<p>Программа связана статически с библиотекой winpthreads из MinGW-w64, которая "
        "распространяется по лицензиям MIT и BSD-3-Clause; их тексты — в "
        "licenses\\winpthreads-NOTICE.txt рядом с программой.</p>");
#endif
    return text;
}

void showAboutBox(QWidget* owner) {
    QMessageBox box(QMessageBox::Information, aboutCaption(), aboutText(), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("AboutBox"));
    takeWindowLook(&box);
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    box.exec();
}

}  // namespace korvix
