#include "app/font_configuration.h"

#include <system_error>

#ifdef KORVIX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace korvix {

FontConfigurationReader::FontConfigurationReader() {
#ifdef KORVIX_FONTCONFIG
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Without a second thread the toolkit reads the configuration itself.
    }
#endif
}

FontConfigurationReader::~FontConfigurationReader() {
    wait();
}

void FontConfigurationReader::wait() {
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

}  // namespace korvix
