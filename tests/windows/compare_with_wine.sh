#!/usr/bin/env bash
# korvix-config.exe, run under wine, against the Linux korvix-config: for every
# case below both give the same bytes on standard output, the same exit status,
# the same messages (line ends aside: standard error on Windows ends its lines
# in CR LF) and the same files in their folder, the firmware files they patch
# included. Wine runs quietly in a prefix of its own, removed at the end, with
# no display. Usage: compare_with_wine.sh LINUX_TOOL WINDOWS_TOOL.exe
set -uo pipefail
if [ $# -ne 2 ]; then
    echo "usage: compare_with_wine.sh LINUX_TOOL WINDOWS_TOOL.exe" >&2
    exit 2
fi
linux_tool=$(realpath "$1")
windows_tool=$(realpath "$2")
fixtures=$(realpath "$(dirname "$0")/../hexfile/fixtures")
wine=$(command -v wine || command -v wine64) || {
    echo "wine is not installed" >&2
    exit 1
}

work=$(mktemp -d)
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all
# No offer to install Mono or Gecko, which would wait for an answer.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    WINEPREFIX=$work/wine-prefix wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The first start writes the prefix; bounded, so that a hang fails instead of blocking.
if ! timeout 300 "$wine" wineboot --init >/dev/null 2>&1; then
    echo "FAILED: wine could not set up its prefix" >&2
    exit 1
fi

hertz=(--mode 6 --thresholds 10,20,30,40,50,60,70,80,90,100,110,120)
hexadecimal=(--thresholds '$1F4,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000')
# A code above FF: hex and patch refuse it, codes and line warn.
too_low=(--thresholds 1,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000)
failures=0
cases=0

# compare NAME ARGUMENT...: runs both programs in folders of their own that
# hold copies of the firmware test files.
compare() {
    local name=$1 side
    shift
    cases=$((cases + 1))
    local folder=$work/cases/$cases
    for side in linux windows; do
        mkdir -p "$folder/$side"
        cp "$fixtures"/firmware_16_crlf.hex "$fixtures"/firmware_16_lf.hex "$folder/$side/"
        if [ $side = linux ]; then
            (cd "$folder/$side" && "$linux_tool" "$@")
        else
            (cd "$folder/$side" && timeout 120 "$wine" "$windows_tool" "$@")
        fi >"$folder/$side.out" 2>"$folder/$side.err"
        echo $? >"$folder/$side.status"
    done
    local problems=()
    cmp -s "$folder/linux.status" "$folder/windows.status" ||
        problems+=("exit status $(<"$folder/linux.status") on Linux, $(<"$folder/windows.status") on Windows")
    cmp -s "$folder/linux.out" "$folder/windows.out" || problems+=("standard output differs")
    cmp -s <(tr -d '\r' <"$folder/linux.err") <(tr -d '\r' <"$folder/windows.err") ||
        problems+=("standard error differs")
    diff -r "$folder/linux" "$folder/windows" >/dev/null || problems+=("the files written differ")
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAILED: $name: korvix-config $*"
        printf '  %s\n' "${problems[@]}"
        diff <(od -c "$folder/linux.out") <(od -c "$folder/windows.out") | head -n 6
        diff "$folder/linux.err" "$folder/windows.err" | head -n 6
    fi
}

compare "codes, defaults" codes
compare "codes in hertz" codes "${hertz[@]}"
compare "codes with a warning" codes "${too_low[@]}"
compare "line, defaults" line
compare "line, hexadecimal thresholds" line "${hexadecimal[@]}" --filter 7 --peak 3065
compare "line, last mode" line --mode 8 --filter 3 --peak 800
compare "source, defaults" source
compare "source to a file" source "${hertz[@]}" --filter 3 --peak 800 --output Source_code_Korvix.txt
compare "hex, defaults" hex
compare "hex to a file" hex "${hexadecimal[@]}" --mode 2 --output Config_EEPROM_Korvix.txt
compare "hex refused" hex "${too_low[@]}" --output Config_EEPROM_Korvix.txt
compare "patch CR LF" patch firmware_16_crlf.hex "${hertz[@]}" --filter 3 --peak 800
compare "patch LF" patch firmware_16_lf.hex "${hertz[@]}" --filter 3 --peak 800
compare "patch CR LF to a file" patch firmware_16_crlf.hex "${hexadecimal[@]}" --output patched.hex
compare "patch LF in place" patch firmware_16_lf.hex --peak 900 --output firmware_16_lf.hex
compare "patch CR LF in place" patch firmware_16_crlf.hex --filter 5 --output firmware_16_crlf.hex
compare "patch refused" patch firmware_16_lf.hex "${too_low[@]}" --output firmware_16_lf.hex
compare "read CR LF" read firmware_16_crlf.hex
compare "read LF in hertz" read firmware_16_lf.hex --mode 6
compare "check" check firmware_16_crlf.hex
compare "help" --help
compare "help of patch" patch --help
compare "version" --version
compare "codes as JSON" codes "${hertz[@]}" --format json
compare "read as JSON" read firmware_16_lf.hex --format=json
compare "hex with -o" hex -o Config_EEPROM_Korvix.txt
compare "check as JSON" check firmware_16_crlf.hex --format json
compare "unknown option" codes --speed 3

echo "korvix-config.exe under wine: $((cases - failures)) of $cases cases give the same bytes as on Linux"
[ $failures -eq 0 ]
