#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace korvix {

bool loadRussianToolkitTexts(QCoreApplication& application) {
    // The program's own copy comes first where the build compiled one in (a
    // static Qt has no translations folder on the user's machine).
    const QStringList folders{
        QStringLiteral(":/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath("translations")};
    for (const QString& folder : folders) {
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
