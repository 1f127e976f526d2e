// Writes the manual page of korvix-config, made from the calculator's tables,
// to the file named by the first argument; the second is the version for its
// title line. The build runs it on the build machine.
#include <iostream>
#include <string>
#include <system_error>

#include "cli/file_messages.h"
#include "cli/help.h"
#include "output/files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_manual_page OUTPUT.1 VERSION\n";
        return 2;
    }
    const std::string page = korvix::cli::manualPage(argv[2]);
    if (const korvix::FileError error = korvix::writeFileSafely(argv[1], page)) {
        std::cerr << "make_manual_page: " << korvix::cli::writeFailureText(argv[1], error) << "\n";
        return 1;
    }
    return 0;
}
