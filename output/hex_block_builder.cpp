/*
 * Lays out the EEPROM image as HEX lines and announces them one at a time, each record passing
 * through its builder and then the checksum step.
 */
#include "hex_block_builder.h"

#include "calc/points.h"
#include "eeprom_image_builder.h"

namespace korvix {

void HexBlockBuilder::announce(int lineNumber, std::string line) {
    // Stored before the event fires, so a listener can read the text through currentLine().
    m_currentLine = std::move(line);
    fire(lineReady, lineNumber);
}

void HexBlockBuilder::rebuild(const Value& value) {
    fire(blockStarted, value);
    if (!isCompleteEepromImage(pull<std::string>(image))) {
        return;
    }
    announce(0, kHexBlockHeader);
    for (int record = 0; record < 3; ++record) {
        const std::string current = pull<std::string>(image);
        const std::string slice = current.substr(
            std::min<std::size_t>(current.size(), 16u * static_cast<std::size_t>(record)), 16);
        if (slice.empty()) {
            return;
        }
        announce(record + 1, ChecksumAppender::append(m_records[record].build(slice)));
    }
    announce(4, kHexEndRecord);
}

}  // namespace korvix
