#pragma once

#include <thread>

namespace korvix {

// The toolkit learns which picture formats it reads by looking through its
// plug-ins (a few files on Linux) the first time it reads a picture file: for
// the window, the menu bar's own icon. While it lives, this lets a second
// thread do that, beside the controls being made; the menu bar then finds the
// list ready. It waits for the thread when it goes.
class PictureFormatsReader {
public:
    PictureFormatsReader();
    ~PictureFormatsReader();
    PictureFormatsReader(const PictureFormatsReader&) = delete;
    PictureFormatsReader& operator=(const PictureFormatsReader&) = delete;

private:
    std::thread m_reader;
};

}  // namespace korvix
