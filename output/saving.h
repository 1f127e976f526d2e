#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "output/eeprom_image.h"

namespace korvix {

// What the window's two save buttons offer and say.
inline constexpr const char* kSourceFilePreset = "Source_code_Korvix.txt";
inline constexpr const char* kHexFilePreset = "Config_EEPROM_Korvix.txt";
inline constexpr const char* kSaveCaption = "Сохранение конфигурации";

// The Russian message for a file that could not be written, naming the file and the reason.
std::string saveFailureMessage(const std::filesystem::path& file, std::error_code error);

// The Russian message shown instead of saving a HEX block that could not be built.
std::string hexRefusedMessage(const EepromImageFaults& faults);

}  // namespace korvix
