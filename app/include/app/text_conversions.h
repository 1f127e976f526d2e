#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

namespace korvix {

// The core's texts and paths as the toolkit's strings, and back.

// A UTF-8 text of the core as the toolkit's string.
QString fromUtf8(std::string_view text);

// A file name as the toolkit spells it, as a path of the operating system, and back.
std::filesystem::path toPath(const QString& fileName);
QString fromPath(const std::filesystem::path& file);

}  // namespace korvix
