#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/commands.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // The saved texts carry their own CR LF; the console must not add another CR.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string> words(argv + 1, argv + argc);
    return korvix::cli::runTool(words, std::cout, std::cerr);
}
