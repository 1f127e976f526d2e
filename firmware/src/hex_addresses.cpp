/*
 * Finds the first line of a HEX text that gives an address some earlier line already gave. add
 * collects the address spans with their line numbers, and firstRepeat sorts them if needed,
 * searches for the line by halving, and then works out the address and the earlier line.
 */
#include "firmware/hex_addresses.h"

#include <algorithm>
#include <limits>

namespace korvix {
namespace {

constexpr uint64_t kAddressSpace = uint64_t{1} << 32u;

}  // namespace

void GivenAddresses::add(uint32_t first, std::size_t count, std::size_t line) {
    if (count == 0) {
        return;
    }
    // Lines beyond 2^32 - 1 do not occur in a text a firmware reader accepts.
    const auto lineNumber =
        static_cast<uint32_t>(std::min<std::size_t>(line, std::numeric_limits<uint32_t>::max()));
    // The end is exclusive and needs 64 bits. From 0xFFFFFFF0, 32 bytes end at 0x100000010, so
    // they are stored as 16 bytes there and 16 from address 0.
    const uint64_t end = uint64_t{first} + count;
    const auto push = [this](Span span) {
        if (!m_spans.empty()) {
            const Span& last = m_spans.back();
            // Spans that arrive in order spare firstRepeat the sort.
            m_sorted = m_sorted && (last.first < span.first ||
                                    (last.first == span.first && last.line <= span.line));
        }
        m_spans.push_back(span);
    };
    if (end > kAddressSpace) {
        push({first, lineNumber, static_cast<uint32_t>(kAddressSpace - first)});
        push({0, lineNumber, static_cast<uint32_t>(end - kAddressSpace)});
    } else {
        push({first, lineNumber, static_cast<uint32_t>(count)});
    }
}

// Whether the spans of the lines up to this one give an address twice; the
// spans are sorted by their first address.
bool GivenAddresses::anyRepeatUpTo(uint32_t line) const {
    uint64_t reached = 0;
    bool any = false;
    for (const Span& span : m_spans) {
        if (span.line > line) {
            continue;
        }
        // Spans that only touch do not repeat: one ending at 16 and one starting at 16 share no
        // address.
        if (any && span.first < reached) {
            return true;
        }
        reached = std::max(reached, span.end());
        any = true;
    }
    return false;
}

std::optional<GivenAddresses::Repeat> GivenAddresses::firstRepeat() {
    if (!m_sorted) {
        std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) {
            return a.first != b.first ? a.first < b.first : a.line < b.line;
        });
        m_sorted = true;
    }
    uint32_t high = 0;
    for (const Span& span : m_spans) {
        high = std::max(high, span.line);
    }
    if (!anyRepeatUpTo(high)) {
        return std::nullopt;
    }
    // The lines up to "low" give no address twice, those up to "high" do.
    uint32_t low = 0;
    while (high - low > 1) {
        const uint32_t middle = low + (high - low) / 2;
        (anyRepeatUpTo(middle) ? high : low) = middle;
    }
    Repeat repeat{high, std::numeric_limits<uint32_t>::max(), 0};
    for (const Span& later : m_spans) {
        if (later.line != high) {
            continue;
        }
        for (const Span& earlier : m_spans) {
            if (earlier.line < high && earlier.first < later.end() && later.first < earlier.end()) {
                // The larger of two starts is the lowest address both spans share: 0x10 to 0x20
                // and 0x18 to 0x28 first meet at 0x18.
                repeat.address = std::min(repeat.address, std::max(later.first, earlier.first));
            }
        }
    }
    repeat.earlierLine = high;
    // A second pass, because the lowest address is only settled after the first.
    for (const Span& earlier : m_spans) {
        if (earlier.line < high && earlier.first <= repeat.address &&
            repeat.address < earlier.end()) {
            repeat.earlierLine = std::min<std::size_t>(repeat.earlierLine, earlier.line);
        }
    }
    return repeat;
}

}  // namespace korvix
