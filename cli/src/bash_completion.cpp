// The bash completion of korvix-config, with the mode and filter numbers taken
// from the calculator's tables.
#include <cstddef>
#include <string>

#include "cli/help.h"
#include "numbers/tables.h"

namespace korvix::cli {
namespace {

// "0 1 2 ... count-1": the numbers a list option takes.
std::string indexWords(std::size_t count) {
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        words += (words.empty() ? "" : " ") + std::to_string(i);
    }
    return words;
}

// The script with a {name} wherever a value goes; bash's own ${...} names
// none of them, so they stay as they are.
constexpr std::string_view kScript =
    R"bash(# bash completion for korvix-config                         -*- shell-script -*-
# Written at build time from the tables of Korvix Calc {version}.

# The files offered for a file name: directories, and the files whose names
# match one of the patterns given (every file when none is given).
_korvix_config_files() {
    local IFS=$'\n' pattern
    compopt -o filenames 2>/dev/null
    if (($# == 0)); then
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -d -- "$cur"))
    for pattern; do
        COMPREPLY+=($(compgen -f -X "!$pattern" -- "$cur"))
    done
}

_korvix_config() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits "--mode=3" into "--mode", "=" and "3".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    case $prev in
        --mode)
            COMPREPLY=($(compgen -W "{modes}" -- "$cur"))
            return ;;
        --filter)
            COMPREPLY=($(compgen -W "{filters}" -- "$cur"))
            return ;;
        --format)
            COMPREPLY=($(compgen -W "{formats}" -- "$cur"))
            return ;;
        --output | -o)
            _korvix_config_files
            return ;;
        --thresholds | --peak)
            # Numbers of the user's own: nothing to offer.
            COMPREPLY=()
            return ;;
    esac

    # The command is the first word that is neither an option nor an option's value.
    local command= arguments=0 word i
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
            {options with value})
                [[ ${COMP_WORDS[i + 1]} == = ]] && ((i++))
                ((i++)) ;;
            -*) ;;
            =) ((i++)) ;;
            *)
                if [[ -z $command ]]; then
                    command=$word
                else
                    ((arguments++))
                fi ;;
        esac
    done

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "{options}" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "{commands}" -- "$cur"))
    elif ((arguments == 0)); then
        case $command in
            patch | read) _korvix_config_files '*.[hH][eE][xX]' ;;
            # check also reads a saved HEX block, which the window saves as .txt.
            check) _korvix_config_files '*.[hH][eE][xX]' '*.[tT][xX][tT]' ;;
        esac
    fi
}

complete -F _korvix_config korvix-config
)bash";

}  // namespace

std::string bashCompletion(std::string_view version) {
    return withValues(kScript,
                      {
                          {"version", std::string(version)},
                          {"modes", indexWords(kMeasurementModes.size())},
                          {"filters", indexWords(kFilterEntries.size())},
                          {"formats", "json"},
                          {"commands", "codes line source hex patch read check"},
                          {"options",
                           "--thresholds --mode --filter --peak --output -o --format --help "
                           "--version"},
                          {"options with value",
                           "--thresholds | --mode | --filter | --peak | --output | -o | --format"},
                      });
}

}  // namespace korvix::cli
