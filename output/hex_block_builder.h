#pragma once

#include <functional>
#include <string>

#include "calc/value.h"
#include "hex_record.h"

namespace korvix {

// The line that heads a saved HEX block (Russian: replace these lines in the firmware file).
inline constexpr const char* kHexBlockHeader = "Замените эти строки в файле прошивки Korvix";
inline constexpr const char* kHexEndRecord = ":00000001FF";

// Turns the EEPROM image into the five lines the user pastes over the EEPROM
// part of the firmware's HEX file: the header, the data records at 4200, 4210
// and 4220 (eight image bytes each) and the end-of-file record.
//
// Only an image of exactly 48 hexadecimal digits is laid out: a code text of
// another length would shift every later byte to a wrong EEPROM address, so for
// such an image the block is started (the list emptied) and no line follows.
class HexBlockBuilder {
public:
    // Data input: the EEPROM image, read afresh for every record.
    std::function<std::string()> image;
    // Event: a new block begins; carries the value that came with rebuild.
    std::function<void(const Value& value)> blockStarted;
    // Event: line 0-4 is ready; its text is currentLine().
    std::function<void(int lineNumber)> lineReady;

    void rebuild(const Value& value = {});

    const std::string& currentLine() const { return m_currentLine; }

private:
    void announce(int lineNumber, std::string line);

    HexRecordBuilder m_records[3] = {HexRecordBuilder(":10420000"), HexRecordBuilder(":10421000"),
                                     HexRecordBuilder(":10422000")};
    std::string m_currentLine;
};

}  // namespace korvix
