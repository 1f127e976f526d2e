#pragma once

class QWidget;

namespace korvix {

// The program's information box ("О программе"): its name, version, address and
// licences. The window's menu shows it, and so does the start with "/ih" alone.
void showAboutBox(QWidget* owner);

}  // namespace korvix
