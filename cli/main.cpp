#include <iostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#endif

#include "cli/commands.h"
#include "output/files.h"

int main(int argc, char** argv) {
    korvix::keepStandardStreamsOpen();
#ifndef _WIN32
    // A reader that went away is a failed write with its message, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    korvix::StandardOutputBuffer standardOutput;
    std::ostream out(&standardOutput);
    const std::vector<std::string> words(argv + 1, argv + argc);
    return korvix::cli::runTool(words, out, std::cerr);
}
