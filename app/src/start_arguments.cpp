#include "app/start_arguments.h"

namespace korvix {

StartRequest readStartArguments(const std::vector<std::string>& arguments) {
    using Action = StartRequest::Action;
    if (arguments.empty()) {
        return {};
    }
    const std::string& first = arguments.front();
    if (first == "/ih") {
        return {Action::InformationOnly, {}, {}};
    }
    if (first == "--version") {
        return {Action::VersionOnly, {}, {}};
    }
    if (first == "--help") {
        return {Action::HelpOnly, {}, {}};
    }
    if (first == "--") {
        return {Action::Window, arguments.size() > 1 ? arguments[1] : std::string(), {}};
    }
    if (first.size() > 1 && first.front() == '-') {
        return {Action::Refused, {}, first};
    }
    return {Action::Window, first, {}};
}

std::string startHelpText() {
    return "Usage: korvix-calc [FILE]\n"
           "       korvix-calc -- FILE\n"
           "       korvix-calc /ih | --version | --help\n"
           "\n"
           "The calculator of the Korvix tachometer's EEPROM configuration.\n"
           "\n"
           "  FILE       open the firmware's Intel HEX file FILE, as Ctrl+O does\n"
           "  --         the next argument is the file, even if it starts with \"-\"\n"
           "  /ih        show only the program's information box\n"
           "  --version  print the version and exit\n"
           "  --help     print this help and exit\n"
           "\n"
           "Arguments after the first (after the file with \"--\") are ignored.\n";
}

std::string refusedArgumentText(const StartRequest& request) {
    return "korvix-calc: unknown option " + request.refused +
           "; korvix-calc --help lists the forms\n";
}

}  // namespace korvix
