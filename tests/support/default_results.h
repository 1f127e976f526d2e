#pragma once

// What the calculator shows after its first calculation with the inputs the
// window starts with: thresholds 500, 1000, ... 6000, the first mode (factor 1),
// filter "12 msec" (byte 01) and a peak time of 500 ms (byte 2A). Written out
// once here, so every test compares against the same literal texts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvix::test {

inline const std::array<int32_t, 12> kDefaultCodes = {234, 117, 78, 59, 47, 39,
                                                      33,  29,  26, 23, 21, 20};
inline constexpr int32_t kDefaultFilterByte = 0x01;
inline constexpr int32_t kDefaultPeakByte = 0x2A;

inline const std::array<std::string, 12> kDefaultCodeTexts = {"EA", "75", "4E", "3B", "2F", "27",
                                                              "21", "1D", "1A", "17", "15", "14"};

inline const std::string kDefaultEepromLine =
    "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A";

inline const std::vector<std::string> kDefaultSourceLines = {
    "$EA,_   ; 500 y.e.",  "$75,_   ; 1000 y.e.", "$4E,_   ; 1500 y.e.", "$3B,_   ; 2000 y.e.",
    "$2F,_   ; 2500 y.e.", "$27,_   ; 3000 y.e.", "$21,_   ; 3500 y.e.", "$1D,_   ; 4000 y.e.",
    "$1A,_   ; 4500 y.e.", "$17,_   ; 5000 y.e.", "$15,_   ; 5500 y.e.", "$14,_   ; 6000 y.e.",
    "$00,$00,$00,$01,$2A"};

inline const std::vector<std::string> kDefaultHexBlock = {
    "Замените эти строки в файле прошивки Korvix",
    ":10420000EA0075004E003B002F00270021001D0032",
    ":104210001A001700150014000000000000000100"
    "43",
    ":104220002A00FF00FF00FF00FF00FF00FF00FF006B",
    ":00000001FF",
};

// The threshold each default code stands for; LED 1 comes twice.
inline const std::vector<std::optional<int32_t>> kDefaultChartPoints = {
    501, 501, 1002, 1502, 1986, 2493, 3005, 3551, 4041, 4507, 5095, 5580, 5859};

}  // namespace korvix::test
