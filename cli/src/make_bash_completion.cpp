// Writes the bash completion script of korvix-config, made from the calculator's
// tables, to the file named by the only argument. The build runs it on the
// build machine.
#include <iostream>
#include <string>

#include "cli/help.h"
#include "file_messages.h"
#include "firmware/files.h"
#include "korvix/version.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_bash_completion OUTPUT\n";
        return 2;
    }
    const std::string script = korvix::cli::bashCompletion(korvix::kVersion);
    if (const korvix::FileError error = korvix::writeFileSafely(argv[1], script)) {
        std::cerr << "make_bash_completion: " << korvix::cli::writeFailureText(argv[1], error)
                  << "\n";
        return 1;
    }
    return 0;
}
