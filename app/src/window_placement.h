#pragma once

#include <QSize>

namespace korvix {

// The page: the controls and a margin of 10 below them, as above them (the
// room right of them is the window's). Its height fits a laptop's screen of 768
// at scale 1 with its taskbar, a free area of 728, with Windows' frame (27) and
// a menu bar: the part below the inputs is no higher than the chart and its
// caption beside the memo, then the EEPROM line and the buttons.
constexpr QSize kControlsExtent(790, 674);
// The whole window, frame and caption included, without the menu bar, which
// makes it higher by its own height.
constexpr QSize kOuterSize(815, kControlsExtent.height() + 27);

}  // namespace korvix
