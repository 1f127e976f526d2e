#pragma once

// A screen text as the window shows it in a language: looked up in the
// catalogue the build compiles, as the window looks it up.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "texts/screen_text.h"

namespace korvix {

inline std::string shownWith(const char* catalogueFile, const ScreenText& text) {
    static std::map<std::string, std::unique_ptr<QTranslator>> catalogues;
    std::unique_ptr<QTranslator>& catalogue = catalogues[catalogueFile];
    if (!catalogue) {
        catalogue = std::make_unique<QTranslator>();
        if (!catalogue->load(QString::fromUtf8(catalogueFile))) {
            throw std::runtime_error(std::string("no catalogue at ") + catalogueFile);
        }
    }
    return text.in(
        [&](const char* context, const char* source, const char* disambiguation, int count) {
            const QString found = catalogue->translate(context, source, disambiguation, count);
            return found.isEmpty() ? std::string(source) : found.toStdString();
        });
}

// The Russian window's words.
inline std::string russian(const ScreenText& text) {
    return shownWith(KORVIX_RUSSIAN_CATALOGUE, text);
}

// The English window's words: the source words, counted ones in their English form.
inline std::string englishShown(const ScreenText& text) {
    return shownWith(KORVIX_ENGLISH_CATALOGUE, text);
}

}  // namespace korvix
