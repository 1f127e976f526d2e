#pragma once

#include <thread>

namespace korvix {

// Where the fonts are found through the system's font configuration (Linux),
// reading that configuration (dozens of files, which every first text of a
// program waits for) starts on a second thread before the toolkit does, and is
// done while the toolkit connects to the display. Everywhere else it does
// nothing. The toolkit reads the same configuration once it is loaded.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Returns once the configuration is loaded: called before the toolkit's
    // first text, which would otherwise read it a second time beside this one.
    void wait();

private:
    std::thread m_reader;
};

}  // namespace korvix
