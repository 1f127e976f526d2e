#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace korvix::test {

// What one call of korvix-config gave: exit status, standard output and standard error.
struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

inline ToolRun runTool(const std::vector<std::string>& words) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = cli::runTool(words, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::vector<std::string> withOptions(std::vector<std::string> words,
                                            const std::vector<std::string>& options) {
    words.insert(words.end(), options.begin(), options.end());
    return words;
}

// The words of a call as one line, for the message of a failing case.
inline std::string callText(const std::vector<std::string>& words) {
    std::string text = "korvix-config";
    for (const std::string& word : words) {
        text += " " + word;
    }
    return text;
}

// What the tool prints and writes for the default configuration (thresholds
// 500, 1000, ... 6000, mode 0, filter 0, peak time 500 ms), as the window
// shows and saves it.
inline constexpr std::string_view kDefaultCodes =
    "1\t234\tEA\t501\n"
    "2\t117\t75\t1002\n"
    "3\t78\t4E\t1502\n"
    "4\t59\t3B\t1986\n"
    "5\t47\t2F\t2493\n"
    "6\t39\t27\t3005\n"
    "7\t33\t21\t3551\n"
    "8\t29\t1D\t4041\n"
    "9\t26\t1A\t4507\n"
    "10\t23\t17\t5095\n"
    "11\t21\t15\t5580\n"
    "12\t20\t14\t5859\n";
inline constexpr std::string_view kDefaultLine =
    "EA  75  4E  3B  2F  27  21  1D  1A  17  15  14  00  00  00  01  2A\n";
inline constexpr std::string_view kDefaultSource =
    "$EA,_   ; 500 y.e.\r\n"
    "$75,_   ; 1000 y.e.\r\n"
    "$4E,_   ; 1500 y.e.\r\n"
    "$3B,_   ; 2000 y.e.\r\n"
    "$2F,_   ; 2500 y.e.\r\n"
    "$27,_   ; 3000 y.e.\r\n"
    "$21,_   ; 3500 y.e.\r\n"
    "$1D,_   ; 4000 y.e.\r\n"
    "$1A,_   ; 4500 y.e.\r\n"
    "$17,_   ; 5000 y.e.\r\n"
    "$15,_   ; 5500 y.e.\r\n"
    "$14,_   ; 6000 y.e.\r\n"
    "$00,$00,$00,$01,$2A\r\n";
// The header line is "Замените эти строки в файле прошивки Korvix" in windows-1251.
inline constexpr std::string_view kDefaultHexBlock =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Korvix\r\n"
    ":10420000EA0075004E003B002F00270021001D0032\r\n"
    ":104210001A00170015001400000000000000010043\r\n"
    ":104220002A00FF00FF00FF00FF00FF00FF00FF006B\r\n"
    ":00000001FF\r\n";

}  // namespace korvix::test
