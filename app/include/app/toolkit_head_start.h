#pragma once

#include <thread>

namespace korvix {

// What the toolkit reads or connects to once per program, and the window
// waits for, started on second threads before the toolkit itself starts, so
// that it is done while the toolkit connects to the display. Made first thing
// in the program's main thread, before the application object.
// - The system's font configuration, where the fonts are found through it
//   (Linux): dozens of files, which every first text of a program waits for.
//   The toolkit reads the same configuration once it is loaded.
// - The connection to the desktop's session bus (Linux): the window's first
//   control starts the toolkit's screen-reader support, which waits for that
//   connection (a few milliseconds; more where the bus is started for the
//   program) and then finds it made.
// Everywhere else it does nothing.
class ToolkitHeadStart {
public:
    ToolkitHeadStart();
    ~ToolkitHeadStart();
    ToolkitHeadStart(const ToolkitHeadStart&) = delete;
    ToolkitHeadStart& operator=(const ToolkitHeadStart&) = delete;

    // Returns once the font configuration is loaded: called before the
    // toolkit's first text, which would otherwise read it a second time
    // beside this one.
    void waitForFontConfiguration();
    // Returns once both are done: called before the application object goes,
    // on every way out, also where no window waited for the session bus.
    void finish();

private:
    std::thread m_fontConfiguration;
    std::thread m_sessionBus;
};

}  // namespace korvix
