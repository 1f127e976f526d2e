#pragma once

#include <thread>

namespace korvix {

// What the toolkit makes once per program, on its first use, made instead on
// a second thread while the window makes its controls: the list of picture
// formats the toolkit reads, which it makes by looking through its plug-ins
// (a few files on Linux) the first time it reads a picture file: for the
// window, the menu bar's own icon. The toolkit's picture reading may be used
// from any thread. It waits for its thread when it goes. (What the toolkit
// needs before the window, ToolkitHeadStart starts before the toolkit.)
class ToolkitWarmUp {
public:
    ToolkitWarmUp();
    ~ToolkitWarmUp();
    ToolkitWarmUp(const ToolkitWarmUp&) = delete;
    ToolkitWarmUp& operator=(const ToolkitWarmUp&) = delete;

private:
    std::thread m_pictureFormats;
};

}  // namespace korvix
