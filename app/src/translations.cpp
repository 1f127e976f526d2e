#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>

#include "texts/screen_text.h"

// The catalogues are compiled into the window's static library (and, with a
// static Qt, the toolkit's Russian texts): this pulls them in.
static void initCatalogueResources() {
    Q_INIT_RESOURCE(korvix_catalogues);
#ifdef KORVIX_STATIC_QT
    Q_INIT_RESOURCE(korvix_translations);
#endif
}

namespace korvix {
namespace {

// Where the build puts the compiled catalogues, korvix_en.qm and korvix_ru.qm.
const QString kCatalogueFolder = QStringLiteral(":/i18n");

// The translators installed for the language chosen: the window's catalogue and
// the toolkit's.
struct InstalledTranslators {
    QPointer<QTranslator> window;
    QPointer<QTranslator> toolkit;
};

InstalledTranslators& installed() {
    static InstalledTranslators translators;
    return translators;
}

void remove(QPointer<QTranslator>& translator) {
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
    translator = nullptr;
}

// The toolkit's own texts in the language, from the program's copy where the
// build compiled one in (a static Qt has no translations folder on the user's
// machine), the toolkit's translations folder, or a "translations" folder beside
// the program.
std::unique_ptr<QTranslator> toolkitTranslator(const QString& language) {
    const QStringList folders{
        QStringLiteral(":/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath("translations")};
    for (const QString& folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_") + language, folder)) {
            return translator;
        }
    }
    return nullptr;
}

}  // namespace

QStringList windowLanguages() {
    static const bool registered = (initCatalogueResources(), true);
    (void)registered;
    // The names are matched by hand: a name filter would start the toolkit's
    // regular expressions, which the window needs nowhere else.
    QStringList languages;
    const QString prefix = QStringLiteral("korvix_");
    const QString suffix = QStringLiteral(".qm");
    for (const QString& file : QDir(kCatalogueFolder).entryList(QDir::Files)) {
        if (file.size() > prefix.size() + suffix.size() && file.startsWith(prefix) &&
            file.endsWith(suffix)) {
            languages << file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
        }
    }
    // English, the language of the sources, first.
    languages.sort();
    if (languages.removeAll(QStringLiteral("en")) > 0) {
        languages.prepend(QStringLiteral("en"));
    }
    return languages;
}

QString languageOf(const QString& localeName) {
    return QLocale(localeName).name().section(QLatin1Char('_'), 0, 0);
}

QString languageFor(const QStringList& userLanguages) {
    const QStringList spoken = windowLanguages();
    for (const QString& name : userLanguages) {
        const QString language = languageOf(name);
        if (spoken.contains(language)) {
            return language;
        }
    }
    return QStringLiteral("en");
}

bool chooseLanguage(const QString& language) {
    if (!windowLanguages().contains(language)) {
        return false;
    }
    InstalledTranslators& translators = installed();
    remove(translators.window);
    remove(translators.toolkit);

    auto window = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (window->load(QStringLiteral("korvix_") + language, kCatalogueFolder)) {
        QCoreApplication::installTranslator(window.get());
        translators.window = window.release();
    }
    // English is the toolkit's own language; any other gets its catalogue and
    // its dates, numbers and sizes.
    if (language == QStringLiteral("en")) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return true;
    }
    QLocale::setDefault(QLocale(language));
    if (std::unique_ptr<QTranslator> toolkit = toolkitTranslator(language)) {
        toolkit->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(toolkit.get());
        translators.toolkit = toolkit.release();
    }
    return true;
}

QString translated(const ScreenText& text) {
    return QString::fromStdString(text.in([](const char* context, const char* source,
                                             const char* disambiguation, int count) {
        return QCoreApplication::translate(context, source, disambiguation, count).toStdString();
    }));
}

}  // namespace korvix
