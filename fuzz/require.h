#pragma once

#include <cstdlib>

// A broken invariant stops the fuzzer with a crash report and the input that caused it.
inline void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
