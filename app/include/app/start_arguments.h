#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvix {

// What the program was started to do, decided by its first argument (every
// further argument is ignored):
//   (none)       the window with its defaults
//   FILE         the window, then FILE opened as Ctrl+O opens it
//   -- FILE      the same, for a name that starts with "-"
//   /ih          only the information box (exactly these letters)
//   --version    only the version, with no window and no display needed
//   --help       only the forms above
// Any other argument that starts with "-" is refused.
struct StartRequest {
    enum class Action { Window, InformationOnly, VersionOnly, HelpOnly, Refused };
    Action action = Action::Window;
    // The firmware to open, for the window; empty for none.
    std::string file;
    // For a refusal: the argument refused.
    std::string refused;
};

// The arguments after the program's name, in the system's encoding or as UTF-8.
StartRequest readStartArguments(const std::vector<std::string>& arguments);

// The text of --help, and the line for a refused argument (each ends with a newline).
std::string startHelpText();
std::string refusedArgumentText(const StartRequest& request);

}  // namespace korvix
