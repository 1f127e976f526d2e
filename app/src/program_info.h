#pragma once

#include <QString>
#include <filesystem>
#include <optional>

namespace korvix {

// The window's title: the program's title with the project's address, after
// the name of the firmware file open in it, if any ("fw.hex — Tachometer calculator …").
QString windowTitleFor(const std::optional<std::filesystem::path>& openedFirmware);

// The About box ("About"): the program's name, version and address, and
// its licence terms.
QString aboutCaption();
QString aboutText();
// The licence terms of the program and of the toolkit it is built with, one
// paragraph each (rich text). A build that links the toolkit in adds its
// paragraph here.
QString licenceText();

}  // namespace korvix
