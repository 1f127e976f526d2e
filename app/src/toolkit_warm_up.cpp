/*
 * Asks for the picture formats on a second thread and joins it on destruction.
 */
#include "toolkit_warm_up.h"

#include <QImageReader>

#include "second_thread.h"

namespace korvix {

ToolkitWarmUp::ToolkitWarmUp()
    : m_pictureFormats(startBeside([] { QImageReader::supportedImageFormats(); })) {}

ToolkitWarmUp::~ToolkitWarmUp() {
    joinIfStarted(m_pictureFormats);
}

}  // namespace korvix
