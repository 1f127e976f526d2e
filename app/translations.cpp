/*
 * Installs Qt's own Russian texts from the first folder that has them, Qt's before the program's.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvix {

bool loadRussianToolkitTexts(QCoreApplication& application) {
    const QStringList folders{
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath("translations")};
    for (const QString& folder : folders) {
        // installTranslator takes no ownership; the application as parent keeps the translator
        // alive while in use and frees it.
        auto* translator = new QTranslator(&application);
        if (translator->load(QStringLiteral("qtbase_ru"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

}  // namespace korvix
