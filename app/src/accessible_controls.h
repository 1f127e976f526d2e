#pragma once

#include <QLabel>

namespace korvix {

// The short note over the bottom of the window (after a save, a write or a
// copy). Screen readers learn of it as a notification whose name is the whole
// note, announced when it shows.
class NoteLine : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// Makes the window's controls speak to screen readers as the user sees them:
// a named list (QComboBox that is not editable) is called by its accessible
// name, what it chooses, on every platform (the toolkit calls it by its current
// entry on Linux), its entry staying its value and the selected item of its
// list; a NoteLine is a notification. Installed once, after the application
// object is made; the toolkit's own interfaces serve every other control.
void installAccessibleControls();

}  // namespace korvix
