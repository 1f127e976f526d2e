/*
 * Sends the source text as events: clear first, then one row per LED with values pulled as needed,
 * then the closing row, so a listener can empty its text and append line by line.
 */
#include "source_text_builder.h"

#include "calc/code_calculator.h"
#include "calc/points.h"

namespace korvix {

void SourceTextBuilder::rebuild(const Value& value) {
    fire(clear, value);
    for (int led = 1; led <= kLedCount; ++led) {
        std::string row = "$";
        row += pull<Value>(code, led).toString();
        row += ",_   ; ";
        row += pull<Value>(threshold, led).toString();
        row += " y.e.";
        fire(line, row);
    }
    std::string closing = "$00,$00,$00,$";
    closing += pull<Value>(filter).toString();
    closing += ",$";
    closing += pull<Value>(peak).toString();
    fire(line, closing);
}

}  // namespace korvix
