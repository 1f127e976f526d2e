#pragma once

class QCoreApplication;

namespace korvix {

// The window speaks Russian whatever the system's language: this loads the
// toolkit's own Russian texts (the file dialogs' labels and buttons, the OK of
// the message boxes) from the toolkit's translations folder, or from a
// "translations" folder beside the program. Returns whether they were found.
bool loadRussianToolkitTexts(QCoreApplication& application);

}  // namespace korvix
