#include "picture_formats.h"

#include <QImageReader>
#include <system_error>

namespace korvix {

PictureFormatsReader::PictureFormatsReader() {
    try {
        // The toolkit's reading of pictures may run on any thread.
        m_reader = std::thread([] { QImageReader::supportedImageFormats(); });
    } catch (const std::system_error&) {
        // Without a second thread the menu bar makes the list itself.
    }
}

PictureFormatsReader::~PictureFormatsReader() {
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

}  // namespace korvix
