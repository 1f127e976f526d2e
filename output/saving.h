#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "calc/calculator.h"

namespace korvix {

// What the window's two save buttons offer and say.
inline constexpr const char* kSourceFilePreset = "Source_code_Korvix.txt";
inline constexpr const char* kHexFilePreset = "Config_EEPROM_Korvix.txt";
inline constexpr const char* kSaveCaption = "Сохранение конфигурации";

// The Russian message for a file that could not be written, naming the file and the reason.
std::string saveFailureMessage(const std::filesystem::path& file, std::error_code error);

// The Russian message shown instead of saving a HEX block that could not be
// built, naming what stands in the way: the LEDs whose codes do not fit in a
// byte, a peak time or filter that has no byte yet, or no calculation at all.
std::string hexRefusedMessage(const Outputs& shown);

}  // namespace korvix
