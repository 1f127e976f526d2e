#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvix {

// The addresses that the data records of a text give, kept as spans (12 bytes
// each, less than the shortest record line that gives one) so that an address
// given twice is found even in the largest file a firmware reader accepts.
class GivenAddresses {
public:
    // Notes count bytes from first, given by a line; a span that runs past
    // 0xFFFFFFFF goes on at 0, as the addresses of the records do.
    void add(uint32_t first, std::size_t count, std::size_t line);

    // The first line, in the order of the text, that gives an address that an
    // earlier line gave: its lowest such address and the earliest line that gave it.
    struct Repeat {
        std::size_t line = 0;
        uint32_t address = 0;
        std::size_t earlierLine = 0;
    };
    std::optional<Repeat> firstRepeat();

private:
    struct Span {
        uint32_t first;
        uint32_t line;
        uint32_t count;
        uint64_t end() const { return uint64_t{first} + count; }
    };
    bool anyRepeatUpTo(uint32_t line) const;

    std::vector<Span> m_spans;
    bool m_sorted = true;
};

}  // namespace korvix
