#include "chart/installed_families.h"

#include <QFontDatabase>

namespace korvix {

// The font system's own list, where a family with several makers appears as
// "Family [maker]". (QFontDatabase::hasFamily would first ask for substitutes.)
QStringList installedFamilies(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    QStringList found;
    for (const QString& family : families) {
        const QString withMaker = family + QStringLiteral(" [");
        for (const QString& name : installed) {
            if (name.compare(family, Qt::CaseInsensitive) == 0 ||
                name.startsWith(withMaker, Qt::CaseInsensitive)) {
                found << family;
                break;
            }
        }
    }
    return found.isEmpty() ? families : found;
}

const QStringList& arialFamilies() {
    static const QStringList families =
        installedFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return families;
}

}  // namespace korvix
