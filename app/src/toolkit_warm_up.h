#pragma once

#include <thread>

namespace korvix {

// What the toolkit makes once per program, on its first use, made instead on
// second threads while the window makes its controls. While it lives:
// - the connection to the desktop's session bus (Linux): the first control
//   the window makes starts the toolkit's screen reader support, which waits
//   for that connection (a few milliseconds, more where the bus is started
//   for the program) and then finds it made or being made;
// - the list of picture formats the toolkit reads, which it makes by looking
//   through its plug-ins (a few files on Linux) the first time it reads a
//   picture file: for the window, the menu bar's own icon.
// The toolkit's connections and picture reading may be used from any thread.
// It waits for its threads when it goes.
class ToolkitWarmUp {
public:
    ToolkitWarmUp();
    ~ToolkitWarmUp();
    ToolkitWarmUp(const ToolkitWarmUp&) = delete;
    ToolkitWarmUp& operator=(const ToolkitWarmUp&) = delete;

private:
    std::thread m_sessionBus;
    std::thread m_pictureFormats;
};

}  // namespace korvix
