// Writes the bash completion script of korvix-config, made from the calculator's
// tables, to the file named by the only argument. The build runs it on the
// build machine.
#include <iostream>
#include <string>
#include <system_error>

#include "calc/version.h"
#include "cli/help.h"
#include "output/text_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_bash_completion OUTPUT\n";
        return 2;
    }
    const std::string script = korvix::cli::bashCompletion(korvix::kVersion);
    if (const std::error_code error = korvix::writeFileAtomically(argv[1], script)) {
        std::cerr << "make_bash_completion: cannot write " << argv[1] << ": " << error.message()
                  << "\n";
        return 1;
    }
    return 0;
}
