// Writes a manual page made from the calculator's tables: the first argument
// names the page (korvix-config or korvix-calc), the second the file to write.
// The build runs it on the build machine; the version on the title line is the
// project's.
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/help.h"
#include "file_messages.h"
#include "firmware/files.h"
#include "korvix/version.h"

int main(int argc, char** argv) {
    const std::string_view name = argc == 3 ? argv[1] : "";
    std::string page;
    if (name == "korvix-config") {
        page = korvix::cli::manualPage(korvix::kVersion);
    } else if (name == "korvix-calc") {
        page = korvix::cli::calculatorManualPage(korvix::kVersion);
    } else {
        std::cerr << "usage: make_manual_page korvix-config|korvix-calc OUTPUT.1\n";
        return 2;
    }
    if (const korvix::FileError error = korvix::writeFileSafely(argv[2], page)) {
        std::cerr << "make_manual_page: " << korvix::cli::writeFailureText(argv[2], error) << "\n";
        return 1;
    }
    return 0;
}
