#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace korvix {

// The faces of the window's controls: the boxes and labels, the source memo,
// and the buttons and lists.
QFont boxFont();
QFont memoFont();
QFont buttonFont();
// Loads the fonts of the three faces, as their first text does: the window
// does it before its first control, which waits for the session bus where
// that is still being connected (ToolkitHeadStart), so that the fonts load
// meanwhile.
void loadFaces();

// The classic light colours: black text on the light grey button face, white
// boxes and source memo, tooltips black on white.
QPalette classicPalette();

// The colours the window is drawn in, after the desktop's scheme (the palette
// the platform theme gives the application): under a light scheme the classic
// light colours, on which the schematic's own light face sits; under a dark one
// the desktop's palette, every text kept at a contrast of 4.5:1 or more against
// its background and tooltips in the boxes' colours.
QPalette windowPalette(const QPalette& desktop);
// True for a palette whose window is darker than its text.
bool isDarkPalette(const QPalette& palette);

// The contrast ratio of two colours (1 to 21), as the accessibility guidelines
// count it from their relative luminance.
double contrastRatio(const QColor& first, const QColor& second);
// The colour itself where it stands out from the background by the ratio, else
// mixed with white (on a dark background) or black (on a light one) until it
// does: a red frame stays a red frame on every face.
QColor distinctOn(const QColor& colour, const QColor& background, double ratio);

// The note line's colours: the classic pale yellow under a light scheme, the
// tooltips' under a dark one.
void setNoteColours(QPalette& palette);

// The program's look, set on the whole application before its first window:
// the windows the toolkit opens for it (a file dialog's own questions, menus,
// tooltips) inherit nothing from the window they belong to, and take the
// window's colours and face from here. The colours follow the desktop's scheme
// as the application had it before the program's first look was taken.
void takeProgramLook();
// The palette takeProgramLook set: the window's colours.
QPalette programPalette();

// A dialog or message box of the window takes the window's face and colours
// itself as well: a desktop theme may set the application's face again later.
void takeWindowLook(QWidget* dialog);

// A picture compiled into the program: a PNG (":/BITMAP0@2x"), or one stored
// with its pixels as they are (":/ICON0", ":/BITMAP0"), which the window shows
// at start-up without decoding it.
QPixmap pngPicture(const QString& resource);
QPixmap storedPicture(const QString& resource);

}  // namespace korvix
