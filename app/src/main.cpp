#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QtGlobal>
#include <cstdio>

#include "app/font_configuration.h"
#include "app/main_window.h"
#include "app/start_arguments.h"
#include "app/translations.h"
#include "app/window_style.h"
#include "files/files.h"
#include "korvix/version.h"

int main(int argc, char* argv[]) {
    // Looked at before the toolkit takes its own options out of the list.
    const bool informationOnly = korvix::showsInformationOnly(argc, argv);
    if (korvix::printsVersionOnly(argc, argv)) {
        std::printf("korvix-calc %.*s\n", static_cast<int>(korvix::kVersion.size()),
                    korvix::kVersion.data());
        return 0;
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a display the toolkit would only abort with its own message.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(
            "korvix-calc: no display found; start it under a virtual one: xvfb-run korvix-calc\n",
            stderr);
        return 1;
    }
#endif

#ifdef Q_OS_WIN
    // Text in the FreeType font engine, which draws the glyphs the window's
    // tests check: under wine, Windows' own engine left every box blank.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif

    korvix::FontConfigurationReader fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.wait();
    korvix::loadRussianToolkitTexts(application);
    if (informationOnly) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("HiAsm Info"),
                        QStringLiteral("Сделано в HiAsm."), QMessageBox::Ok);
        korvix::takeWindowLook(&box);
        box.exec();
        return 0;
    }

    // The window decides as the tool does: Ctrl+C in its terminal or the end
    // of the session (SIGTERM, SIGHUP) in the middle of a save leaves no copy
    // beside the user's file, and a file size limit fails that save with its
    // message instead of ending the window with everything it holds.
    korvix::removeCopiesWhenInterrupted();
    korvix::failWritesAtFileSizeLimit();

    korvix::MainWindow window;
    // The taskbar entry carries the window's icon too.
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
