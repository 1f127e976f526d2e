#include "toolkit_warm_up.h"

#include <QImageReader>
#include <system_error>
#include <utility>

#ifdef KORVIX_SESSION_BUS
#include <QDBusConnection>
#endif

namespace korvix {
namespace {

// Without a second thread the toolkit does the work itself, when it needs it.
template <typename Work>
std::thread startBeside(Work&& work) {
    try {
        return std::thread(std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}

void join(std::thread& thread) {
    if (thread.joinable()) {
        thread.join();
    }
}

}  // namespace

ToolkitWarmUp::ToolkitWarmUp() {
#ifdef KORVIX_SESSION_BUS
    m_sessionBus = startBeside([] { QDBusConnection::sessionBus(); });
#endif
    m_pictureFormats = startBeside([] { QImageReader::supportedImageFormats(); });
}

ToolkitWarmUp::~ToolkitWarmUp() {
    join(m_sessionBus);
    join(m_pictureFormats);
}

}  // namespace korvix
