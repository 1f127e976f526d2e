#pragma once

#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string_view>

namespace korvix {

// The faces of the window's controls: the boxes and labels, the source memo,
// and the buttons and lists.
QFont boxFont();
QFont memoFont();
QFont buttonFont();

// The colours the window is drawn in, whatever the system's colour scheme:
// black text on the light grey button face, white boxes and source memo.
QPalette classicPalette();

// The program's look, set on the whole application before its first window:
// the windows the toolkit opens for it (a file dialog's own questions, menus,
// tooltips) inherit nothing from the window they belong to, and take the
// window's colours and face from here, whatever the desktop's colour scheme.
void takeProgramLook();

// A dialog or message box of the window takes the window's face and colours
// itself as well: a desktop theme may set the application's face again later.
void takeWindowLook(QWidget* dialog);

// A picture compiled into the program: a PNG (":/BITMAP0@2x"), or one stored
// with its pixels as they are (":/ICON0", ":/BITMAP0"), which the window shows
// at start-up without decoding it.
QPixmap pngPicture(const QString& resource);
QPixmap storedPicture(const QString& resource);

// A UTF-8 text of the core as the toolkit's string.
QString fromUtf8(std::string_view text);

}  // namespace korvix
