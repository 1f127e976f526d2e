#!/usr/bin/env bash
# The bash completion of korvix-config, as bash calls it on a Tab: each case
# gives the words typed (the last one being completed, possibly empty) and the
# words offered, sorted. The script uses bash-completion's helpers, so that is
# loaded first. Usage: completion_test.sh BASH_COMPLETION COMPLETION_SCRIPT
set -uo pipefail
source "$1" || exit 1
source "$2" || exit 1

# A folder with firmware files, other files and a sub-folder to complete from.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch firmware.hex Old.HEX notes.txt other.bin
mkdir sub

commands="check codes diff hex line patch read source"
options="--backup --filter --format --help --mode --output --peak --suffix --thresholds --version -S -b -o"
modes="0 1 2 3 4 5 6 7 8"
filters="0 1 2 3 4 5 6 7"
failures=0

# check EXPECTED WORD... : completes the last word.
check() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    # The line as typed: bash splits "--mode=3" into "--mode", "=" and "3".
    COMP_LINE="$*"
    COMP_LINE=${COMP_LINE// = /=}
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _korvix_config
    local offered
    offered=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort -u | paste -sd ' ')
    if [[ $offered != "$expected" ]]; then
        printf 'FAILED: %s<Tab>\n  offered:  [%s]\n  expected: [%s]\n' "$*" "$offered" "$expected"
        failures=$((failures + 1))
    fi
}

check "$commands" korvix-config ""
check "patch" korvix-config p
check "$commands" korvix-config --mode 3 ""
check "$commands" korvix-config --mode = 3 ""
check "$options" korvix-config -
check "--filter --format --help --mode --peak --thresholds" korvix-config codes -
check "--format --help" korvix-config check firmware.hex -
check "--output" korvix-config hex --o
check "--thresholds" korvix-config patch firmware.hex --th
check "$modes" korvix-config codes --mode ""
check "$modes" korvix-config codes --mode = ""
check "3" korvix-config line --mode = 3
check "$filters" korvix-config hex --filter ""
check "1" korvix-config hex --filter 1
check "" korvix-config hex --filter 8
check "json text" korvix-config codes --format ""
check "text" korvix-config read firmware.hex --format = t
check "" korvix-config codes --thresholds ""
check "" korvix-config source --peak ""
check "Old.HEX firmware.hex sub" korvix-config patch ""
check "firmware.hex" korvix-config read f
check "Old.HEX firmware.hex notes.txt sub" korvix-config check ""
check "" korvix-config patch firmware.hex ""
check "Old.HEX firmware.hex sub" korvix-config diff firmware.hex ""
check "" korvix-config diff firmware.hex Old.HEX ""
check "--format --help --mode" korvix-config diff -
check "Old.HEX firmware.hex notes.txt other.bin sub" korvix-config hex --output ""
check "notes.txt" korvix-config source -o n
check "Old.HEX firmware.hex notes.txt other.bin sub" korvix-config patch firmware.hex --output = ""
check "never nil none numbered" korvix-config patch firmware.hex -o firmware.hex --backup = n
check "existing never nil none numbered off simple t" korvix-config patch --backup = ""
check "Old.HEX firmware.hex sub" korvix-config patch --backup ""
check "Old.HEX firmware.hex sub" korvix-config patch -b ""
check "" korvix-config patch firmware.hex -b ""
check "" korvix-config patch firmware.hex --suffix ""
check "--backup" korvix-config patch firmware.hex --b

[[ $failures -eq 0 ]]
