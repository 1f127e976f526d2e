# bash completion for korvix-config                         -*- shell-script -*-
# The word lists at the end, _korvix_config_words, are written by the build
# from the tool's command table.

_korvix_config()
{
    local cur prev words cword split
    _init_completion -s || return

    local commands valued modes filters formats controls options
    case $prev in
        --mode)
            _korvix_config_words
            COMPREPLY=($(compgen -W "$modes" -- "$cur"))
            return ;;
        --filter)
            _korvix_config_words
            COMPREPLY=($(compgen -W "$filters" -- "$cur"))
            return ;;
        --format)
            _korvix_config_words
            COMPREPLY=($(compgen -W "$formats" -- "$cur"))
            return ;;
        --output | -o)
            _filedir
            return ;;
        --thresholds | --peak | --suffix | -S)
            # Numbers and words of the user's own: nothing to offer.
            return ;;
        --backup)
            # Its value comes after "=" alone: "--backup" is followed by other words.
            if $split; then
                _korvix_config_words
                COMPREPLY=($(compgen -W "$controls" -- "$cur"))
                return
            fi
            ;;
    esac
    $split && return

    # The command is the first word that is neither an option nor an option's value.
    _korvix_config_words
    local command= arguments=0 i
    for ((i = 1; i < cword; i++)); do
        if [[ " $valued " == *" ${words[i]} "* ]]; then
            ((i++))
        elif [[ ${words[i]} == -* ]]; then
            continue
        elif [[ -z $command ]]; then
            command=${words[i]}
        else
            arguments=$((arguments + 1))
        fi
    done

    if [[ $cur == -* ]]; then
        _korvix_config_words "$command"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    elif ((arguments == 0)) || [[ $command == diff && $arguments == 1 ]]; then
        case $command in
            patch | read | diff) _filedir '[hH][eE][xX]' ;;
            # check also reads a saved HEX block, which the window saves as .txt.
            check) _filedir '@([hH][eE][xX]|[tT][xX][tT])' ;;
        esac
    fi
} &&
    complete -F _korvix_config korvix-config

