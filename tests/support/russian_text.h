#pragma once

// A screen text as the Russian window shows it: looked up in the Russian
// catalogue the build compiles, as the window looks it up.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <stdexcept>
#include <string>

#include "texts/screen_text.h"

namespace korvix {

inline std::string russian(const ScreenText& text) {
    static QTranslator* catalogue = [] {
        auto* translator = new QTranslator;
        if (!translator->load(QStringLiteral(KORVIX_RUSSIAN_CATALOGUE))) {
            throw std::runtime_error("no Russian catalogue at " KORVIX_RUSSIAN_CATALOGUE);
        }
        return translator;
    }();
    return text.in([](const char* context, const char* source, const char* disambiguation) {
        const QString found = catalogue->translate(context, source, disambiguation);
        return found.isEmpty() ? std::string(source) : found.toStdString();
    });
}

}  // namespace korvix
