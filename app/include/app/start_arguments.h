#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvix {

// What the program was started to do, decided by its first argument (every
// further argument is ignored) after any number of
//   --language LANGUAGE, --language=LANGUAGE
//                the window's language for this run, one it speaks ("en",
//                "ru"); without it the system's languages decide
// and then:
//   (none)       the window with its defaults
//   FILE         the window, then FILE opened as Ctrl+O opens it
//   -- FILE      the same, for a name that starts with "-"
//   /ih          only the information box (exactly these letters)
//   --version    only the version, with no window and no display needed
//   --help       only the forms above
// Any other argument that starts with "-" is refused, and so is a language the
// window does not speak.
struct StartRequest {
    enum class Action { Window, InformationOnly, VersionOnly, HelpOnly, Refused };
    Action action = Action::Window;
    // The firmware to open, for the window; empty for none.
    std::string file;
    // For a refusal: the argument refused (an option, or the language asked for).
    std::string refused;
    // The language asked for with --language; empty for the system's.
    std::string language;
    // For a refusal: whether the language was refused, rather than an option.
    bool languageRefused = false;
};

// The arguments after the program's name, in the system's encoding or as UTF-8,
// and the languages the window speaks.
StartRequest readStartArguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& languages);

// The text of --help, with the languages the window speaks, and the line for a
// refused argument (each ends with a newline).
std::string startHelpText(const std::vector<std::string>& languages);
std::string refusedArgumentText(const StartRequest& request,
                                const std::vector<std::string>& languages);

}  // namespace korvix
