#include "app/toolkit_head_start.h"

#ifdef KORVIX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef KORVIX_SESSION_BUS
#include <QDBusConnection>
#include <QThread>
#endif

#include "second_thread.h"

namespace korvix {

ToolkitHeadStart::ToolkitHeadStart() {
#ifdef KORVIX_SESSION_BUS
    // The toolkit takes the first thread that asks for its own as the
    // program's main thread: this one asks before the bus thread can.
    QThread::currentThread();
    // The toolkit keeps the connection as the program's session bus. Started
    // first: where no bus address is given, connecting starts a helper
    // program, which copies this process, and that costs less before the
    // font configuration has filled it (a few percent of the start-up here).
    m_sessionBus = startBeside([] { QDBusConnection::sessionBus(); });
#endif
#ifdef KORVIX_FONTCONFIG
    m_fontConfiguration = startBeside([] { FcInit(); });
#endif
}

ToolkitHeadStart::~ToolkitHeadStart() {
    finish();
}

void ToolkitHeadStart::waitForFontConfiguration() {
    joinIfStarted(m_fontConfiguration);
}

void ToolkitHeadStart::finish() {
    joinIfStarted(m_fontConfiguration);
    joinIfStarted(m_sessionBus);
}

}  // namespace korvix
