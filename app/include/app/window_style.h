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

// A dialog or message box of the window (a window of its own, which inherits
// nothing) takes the window's face and colours.
void takeWindowLook(QWidget* dialog);

// A picture compiled into the program: a PNG (":/BITMAP0@2x"), or one stored
// with its pixels as they are (":/ICON0", ":/BITMAP0"), which the window shows
// at start-up without decoding it.
QPixmap pngPicture(const QString& resource);
QPixmap storedPicture(const QString& resource);

// A UTF-8 text of the core as the toolkit's string.
QString fromUtf8(std::string_view text);

}  // namespace korvix
