/*
 * Turns the command line into a StartRequest and words the help and the refusals; it prints
 * nothing and opens no file. Leading language options are used up first, then a single argument
 * decides the action. The list must come without the program's own name, since its first entry is
 * already read as an option or a file. The same languages should go to all three functions, so
 * that the texts name what the reading accepts.
 */
#include "app/start_arguments.h"

#include <algorithm>
#include <string_view>

namespace korvix {
namespace {

constexpr std::string_view kLanguageOption = "--language";

// The languages as a list in words: "en or ru".
std::string languageList(const std::vector<std::string>& languages) {
    std::string list;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (i > 0) {
            // Two languages give "en or ru", three give "a, b or c", and one stands alone.
            list += i + 1 == languages.size() ? " or " : ", ";
        }
        list += languages[i];
    }
    return list;
}

}  // namespace

StartRequest readStartArguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& languages) {
    using Action = StartRequest::Action;
    StartRequest request;
    auto next = arguments.begin();
    // The language options come first, the last one counts.
    while (next != arguments.end() && next->starts_with(kLanguageOption)) {
        std::string language;
        if (*next == kLanguageOption) {
            if (std::next(next) == arguments.end()) {
                // The option itself is stored as the refused text; refusedArgumentText() tells a
                // missing language from an unknown one by that.
                return {Action::Refused, {}, *next, {}, true};
            }
            language = *++next;
        } else if (next->size() > kLanguageOption.size() &&
                   (*next)[kLanguageOption.size()] == '=') {
            // The option has 10 characters and the "=" is at index 10, so "--language=ru" is cut
            // from index 11 to "ru".
            language = next->substr(kLanguageOption.size() + 1);
        } else {
            // Something longer, such as "--languages", is no language option; it is refused below
            // as unknown.
            break;
        }
        // The comparison is exact, case included. The first unknown language ends the reading,
        // even if a later option names a known one.
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            return {Action::Refused, {}, language, {}, true};
        }
        request.language = language;
        ++next;
    }
    if (next == arguments.end()) {
        return request;
    }
    const std::string& first = *next;
    // Tested before the file names, since "/ih" could also be a path; a file of that name needs
    // "--" before it.
    if (first == "/ih") {
        request.action = Action::InformationOnly;
    } else if (first == "--version") {
        request.action = Action::VersionOnly;
    } else if (first == "--help") {
        request.action = Action::HelpOnly;
    } else if (first == "--") {
        // Taken unchecked, so "-- -x.hex" gives the file "-x.hex"; with nothing behind "--" the
        // name is empty.
        request.file = std::next(next) != arguments.end() ? *std::next(next) : std::string();
    } else if (first.size() > 1 && first.front() == '-') {
        // Options need at least two characters: a lone "-" goes on as a file name.
        request.action = Action::Refused;
        request.refused = first;
    } else {
        request.file = first;
    }
    return request;
}

std::string startHelpText(const std::vector<std::string>& languages) {
    // The languages come from the list, but the forms are written out by hand and must be kept in
    // step with readStartArguments().
    return "Usage: korvix-calc [--language LANGUAGE] [FILE]\n"
           "       korvix-calc [--language LANGUAGE] -- FILE\n"
           "       korvix-calc [--language LANGUAGE] /ih\n"
           "       korvix-calc --version | --help\n"
           "\n"
           "The calculator of the Korvix tachometer's EEPROM configuration.\n"
           "\n"
           "  FILE       open the firmware's Intel HEX file FILE, as Ctrl+O does\n"
           "  --         the next argument is the file, even if it starts with \"-\"\n"
           "  /ih        show only the program's information box\n"
           "  --language LANGUAGE\n"
           "             the window's language for this run: " +
           languageList(languages) +
           "; without it\n"
           "             the first of the system's languages that the window speaks,\n"
           "             else English\n"
           "  --version  print the version and exit\n"
           "  --help     print this help and exit\n"
           "\n"
           "Arguments after the first (after the file with \"--\") are ignored.\n";
}

std::string refusedArgumentText(const StartRequest& request,
                                const std::vector<std::string>& languages) {
    // Meant for a request whose action is Refused; the action is not checked here.
    if (request.languageRefused) {
        // "--language --language" ends here too, because the second one is read as the language.
        if (request.refused == kLanguageOption) {
            return "korvix-calc: --language needs a language: " + languageList(languages) + "\n";
        }
        return "korvix-calc: the window does not speak the language \"" + request.refused +
               "\"; it speaks " + languageList(languages) + "\n";
    }
    return "korvix-calc: unknown option " + request.refused +
           "; korvix-calc --help lists the forms\n";
}

}  // namespace korvix
