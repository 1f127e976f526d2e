/*
 * Measures a window's frame by comparing its outer rectangle with its client area, both in screen
 * coordinates; off Windows the same function yields no value.
 */
#include "drawn_frame.h"

#ifdef _WIN32
#include <windows.h>
// The compositor's header after windows.h, whose types it uses.
#include <dwmapi.h>
#endif

namespace korvix {

#ifdef _WIN32

std::optional<FrameWidths> drawnFrame(std::uintptr_t nativeWindow) {
    const auto window = reinterpret_cast<HWND>(nativeWindow);
    if (window == nullptr || ::IsWindow(window) == FALSE) {
        return std::nullopt;
    }
    RECT outer{};
    // A successful call that leaves an empty width counts as failure too.
    if (FAILED(
            ::DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer)) ||
        outer.right <= outer.left) {
        if (::GetWindowRect(window, &outer) == FALSE) {
            return std::nullopt;
        }
    }
    // GetClientRect puts left and top at zero, so right and bottom are sizes and need the mapped
    // origin.
    RECT client{};
    POINT origin{0, 0};
    if (::GetClientRect(window, &client) == FALSE || ::ClientToScreen(window, &origin) == FALSE) {
        return std::nullopt;
    }
    // With outer 100 to 900, origin.x 108 and client.right 784, left is 8 and right is 900 - 892 =
    // 8.
    return FrameWidths{static_cast<int>(origin.x - outer.left),
                       static_cast<int>(origin.y - outer.top),
                       static_cast<int>(outer.right - (origin.x + client.right)),
                       static_cast<int>(outer.bottom - (origin.y + client.bottom))};
}

#else

std::optional<FrameWidths> drawnFrame(std::uintptr_t) {
    return std::nullopt;
}

#endif

}  // namespace korvix
