#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/utf8.h"

namespace korvix {

// UTF-8 text to the single bytes of the Windows Cyrillic code page (windows-1251),
// in which the firmware tools read the saved files. A character that page lacks becomes "?".
std::string toWindows1251(std::string_view utf8);

// The bytes of a saved text file: every line in windows-1251, each followed by CR LF.
std::string textFileBytes(const std::vector<std::string>& lines);

}  // namespace korvix
