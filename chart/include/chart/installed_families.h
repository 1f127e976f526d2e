#pragma once

#include <QStringList>

namespace korvix {

// The families of a face as the window asks the font system for them: those
// of them that are installed, in their order (the later ones stand in for
// characters the first lacks); if none is, all of them, which the system then
// substitutes as it would have. A missing family in front (an old Windows face
// on Linux) would otherwise make the font system search its substitutes for
// every size of the face, several milliseconds of the window's start-up each
// time, and end at the same installed face.
QStringList installedFamilies(const QStringList& families);

// Arial, or where it is missing its metric twin Liberation Sans: the face of the
// window's boxes, labels and source memo and of the chart's labels. Looked up once.
const QStringList& arialFamilies();

}  // namespace korvix
