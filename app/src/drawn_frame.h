#pragma once

#include <cstdint>
#include <optional>

namespace korvix {

// The widths of a window's frame around its client area, in device pixels.
struct FrameWidths {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// On Windows, the frame that the user sees around a top-level window: the
// bounds the desktop compositor draws where it tells them, else the whole
// window rectangle (wine draws the resize borders, and they take room on the
// screen, where Windows 10 keeps them invisible). None on other systems or
// for a handle that is no window.
std::optional<FrameWidths> drawnFrame(std::uintptr_t nativeWindow);

}  // namespace korvix
