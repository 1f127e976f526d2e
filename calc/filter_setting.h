#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvix {

inline constexpr int kFilterCount = 8;

// The entries of the RC-filter list, index 0 first; entry n stands for the byte 2^n.
const std::array<std::string_view, kFilterCount>& filterEntries();

// Turns the chosen RC-filter entry into the filter settings byte (FilterCode)
// and announces it; the announcement starts a recalculation.
class FilterSetting {
public:
    // Data input: the current entry index of the filter list, -1 when none.
    std::function<int()> filterIndex;
    // Event: the new FilterCode, after every update.
    std::function<void(const std::string& filterCode)> filterChanged;

    // FilterCode := 2^index rounded (ties to even; -1 gives 0) as a code text.
    void update();

    // The stored FilterCode; no value before the first update.
    const std::optional<std::string>& filterCode() const { return m_code; }

private:
    std::optional<std::string> m_code;
};

}  // namespace korvix
