#include <QApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/start_arguments.h"
#include "app/start_output.h"
#include "app/text_conversions.h"
#include "app/toolkit_head_start.h"
#include "app/translations.h"
#include "app/window_style.h"
#include "files/files.h"
#include "korvix/version.h"

namespace {

std::vector<std::string> argumentsAfterName(int argc, const char* const* argv) {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

// The arguments the toolkit left, as the system gave them: on Windows as UTF-16
// (a name in any script), elsewhere as the bytes of the command line.
std::vector<std::string> argumentsLeftByToolkit(int argc, const char* const* argv) {
#ifdef Q_OS_WIN
    (void)argc;
    (void)argv;
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) {
        arguments.push_back(all[i].toStdString());
    }
    return arguments;
#else
    return argumentsAfterName(argc, argv);
#endif
}

// The languages the window speaks, for the start arguments.
std::vector<std::string> spokenLanguages() {
    std::vector<std::string> languages;
    for (const QString& language : korvix::windowLanguages()) {
        languages.push_back(language.toStdString());
    }
    return languages;
}

std::filesystem::path startFile(const std::string& argument) {
#ifdef Q_OS_WIN
    std::filesystem::path file = korvix::toPath(QString::fromStdString(argument));
#else
    std::filesystem::path file(argument);
#endif
    // The folder the program was started in stays the folder of a relative name.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return error ? file : absolute;
}

}  // namespace

int main(int argc, char* argv[]) {
    using Action = korvix::StartRequest::Action;
    // Looked at before the toolkit takes its own options out of the list.
    const std::vector<std::string> languages = spokenLanguages();
    const korvix::StartRequest request =
        korvix::readStartArguments(argumentsAfterName(argc, argv), languages);
    if (request.action == Action::VersionOnly) {
        korvix::tellAtStart("korvix-calc " + std::string(korvix::kVersion) + "\n",
                            korvix::StartStream::Output);
        return 0;
    }
    if (request.action == Action::HelpOnly) {
        korvix::tellAtStart(korvix::startHelpText(languages), korvix::StartStream::Output);
        return 0;
    }
    // A language the window does not speak needs no display to be refused.
    if (request.action == Action::Refused && request.languageRefused) {
        korvix::tellAtStart(korvix::refusedArgumentText(request, languages),
                            korvix::StartStream::Error);
        return 2;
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
    // tests check: under wine, Windows' own engine left every box blank. Dark
    // mode 2: under Windows' dark colour scheme the toolkit gives the
    // application a dark palette, and its title bars are dark.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype:darkmode=2");
    }
#endif

    korvix::ToolkitHeadStart headStart;
    QApplication application(argc, argv);
    const auto headStartDone = qScopeGuard([&headStart] { headStart.finish(); });
    headStart.waitForFontConfiguration();
#ifdef Q_OS_WIN
    // Windows' own style draws its controls light whatever the palette: under
    // the dark scheme the window is drawn in Fusion, which takes the palette.
    if (korvix::isDarkPalette(QApplication::palette())) {
        QApplication::setStyle(QStringLiteral("fusion"));
    }
#endif
    // The toolkit's own options (-platform, -style …) are taken out by now.
    const korvix::StartRequest left =
        korvix::readStartArguments(argumentsLeftByToolkit(argc, argv), languages);
    // The language asked for (after the toolkit's options, too), or the first
    // of the user's that the window speaks.
    const std::string& asked = left.language.empty() ? request.language : left.language;
    korvix::chooseLanguage(asked.empty() ? korvix::languageFor(QLocale::system().uiLanguages())
                                         : QString::fromStdString(asked));
    if (request.action == Action::InformationOnly) {
        korvix::showAboutBox(nullptr);
        return 0;
    }
    if (left.action == Action::Refused) {
        korvix::tellAtStart(korvix::refusedArgumentText(left, languages),
                            korvix::StartStream::Error);
        return 2;
    }

    // The window decides as the tool does: Ctrl+C in its terminal or the end
    // of the session (SIGTERM, SIGHUP) in the middle of a save leaves no copy
    // beside the user's file, and a file size limit fails that save with its
    // message instead of ending the window with everything it holds.
    korvix::removeCopiesWhenInterrupted();
    korvix::failWritesAtFileSizeLimit();

    korvix::MainWindow window;
    if (!left.file.empty()) {
        window.openAtStart(startFile(left.file));
    }
    window.show();
    return QApplication::exec();
}
