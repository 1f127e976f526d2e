#pragma once

#include <string>

namespace korvix::test {

// What the file tests write over each other: a file as long as a small
// firmware's, and a short one that differs from it in every byte.
inline const std::string kOlder(3000, 'o');
inline const std::string kNewer = ":00000001FF\r\n";

}  // namespace korvix::test
