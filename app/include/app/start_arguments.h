#pragma once

#include <cstring>

namespace korvix {

// Whether the program only shows its information box and ends: the first argument
// is exactly "/ih" (capitals or anything appended do not count; later arguments
// are ignored).
inline bool showsInformationOnly(int argc, const char* const* argv) {
    return argc > 1 && std::strcmp(argv[1], "/ih") == 0;
}

// Whether the program only prints its version and ends, with no window and no
// display needed: the first argument is exactly "--version".
inline bool printsVersionOnly(int argc, const char* const* argv) {
    return argc > 1 && std::strcmp(argv[1], "--version") == 0;
}

}  // namespace korvix
