#pragma once

#include <string>

namespace korvix {

// Where a text of the program's start (its help, its version, the refusal of
// an argument) is written: standard output or standard error.
enum class StartStream { Output, Error };

// Gives the user a text of the program's start on the stream. On Windows a
// program with a window gets no console: started from Explorer, the Start menu
// or a shortcut it has no stream anyone sees, and then the text shows in a
// message box; a stream it was given (a console program's, or one redirected
// into a file or a pipe) gets it as elsewhere, and so does the console of a
// command prompt it was started from.
void tellAtStart(const std::string& text, StartStream stream);

}  // namespace korvix
