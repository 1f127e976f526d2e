#pragma once

#include <functional>
#include <string>

#include "calc/value.h"

namespace korvix {

// Builds the thirteen source lines for the firmware's compiler: one per LED,
// "$EA,_   ; 500 y.e." (code text, then the threshold as a comment), and the
// closing line "$00,$00,$00,$01,$2A" with the filter and peak bytes.
class SourceTextBuilder {
public:
    // Data inputs: code text and threshold of LED 1..12, FilterCode, PeakCode.
    std::function<Value(int led)> code;
    std::function<Value(int led)> threshold;
    std::function<Value()> filter;
    std::function<Value()> peak;
    // Event: the text begins anew; carries the value that came with rebuild.
    std::function<void(const Value& value)> clear;
    // Event: the next line, thirteen times per rebuild.
    std::function<void(const std::string& line)> line;

    void rebuild(const Value& value = {});
};

}  // namespace korvix
