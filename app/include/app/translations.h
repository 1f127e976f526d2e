#pragma once

#include <QString>
#include <QStringList>

namespace korvix {

class ScreenText;

// The window speaks the languages whose catalogue is compiled into it ("en",
// "ru"), English first; its words are English in the sources and come out of
// the catalogue of the language chosen at start.
QStringList windowLanguages();

// The language a locale's name names: "ru-RU", "ru_RU" and "ru" all name
// Russian, "ru". (The window's own is languageOf(QLocale().name()), the
// default locale chooseLanguage sets.)
QString languageOf(const QString& localeName);

// The first of the user's languages, in the order the system gives them
// (QLocale::uiLanguages: "ru-RU", "de", "en-US" …), that the window speaks;
// English when it speaks none of them.
QString languageFor(const QStringList& userLanguages);

// Puts the window's texts and the toolkit's own (the file dialogs' labels, the
// OK of the message boxes, dates and sizes) into the language, one of
// windowLanguages(), for the rest of the run; another choice replaces it. Returns
// false, changing nothing, for a language the window does not speak.
bool chooseLanguage(const QString& language);

// A text worded by the window's model, in the language chosen.
QString translated(const ScreenText& text);

}  // namespace korvix
