#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvix {

// Nearest integer, exact halves to the even neighbour (2.5 gives 2, 3.5 gives
// 4), as every rounding of the calculator. Values beyond the 32-bit range wrap
// like an integer overflow up to about 9.2e18 and stop at the 32-bit limits
// beyond; NaN gives 0.
inline int32_t roundHalfEven(double real) {
    if (std::isnan(real)) {
        return 0;
    }
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(real);
    constexpr double kLimit = 9.2e18;  // inside the 64-bit range
    if (rounded >= kLimit || rounded <= -kLimit) {
        return rounded > 0 ? std::numeric_limits<int32_t>::max()
                           : std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(rounded)));
}

}  // namespace korvix
