#!/usr/bin/env bash
# korvix-config.exe, run under wine, against the Linux korvix-config: for every
# case below both give the same bytes on standard output, the same exit status,
# the same messages (line ends aside: standard error on Windows ends its lines
# in CR LF) and the same files in their folder, the firmware files they patch
# included, and their other hard links. Wine runs quietly in a prefix of its
# own, removed at the end, with no display, under a Russian locale (its ANSI
# code page 1251) where one can be made, so that file names in Cyrillic, and in
# scripts no code page holds, show that names never pass through that code
# page. Then what only Windows has: the hidden attribute kept, and a file that
# another program holds open refused with a clear message and left as it was.
# Usage: compare_with_wine.sh LINUX_TOOL WINDOWS_TOOL.exe
set -uo pipefail
if [ $# -ne 2 ]; then
    echo "usage: compare_with_wine.sh LINUX_TOOL WINDOWS_TOOL.exe" >&2
    exit 2
fi
linux_tool=$(realpath "$1")
windows_tool=$(realpath "$2")
fixtures=$(realpath "$(dirname "$0")/../hexfile/fixtures")
mingw=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++) || {
    echo "MinGW-w64 is not installed" >&2
    exit 1
}

# A prefix of its own, with no display; removed at the end.
unset DISPLAY WAYLAND_DISPLAY
source "$(dirname "$0")/wine_prefix.sh"
# Wine takes its ANSI code page from the locale: a Russian one, made in the
# work folder so that the system's own locales stay as they are.
wine_locale=()
if command -v localedef >/dev/null && mkdir -p "$work/locale" && localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" 2>/dev/null; then
    wine_locale=(env LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8)
else
    echo "note: no Russian locale could be made; wine runs with the default code page"
fi
wine() { "${wine_locale[@]}" "$wine" "$@"; }
helper=$work/file_helper.exe
if ! "$mingw" -std=c++20 -municode -static -O1 -o "$helper" "$(dirname "$0")/file_helper.cpp"; then
    echo "FAILED: the Windows file helper does not build" >&2
    exit 1
fi

hertz=(--mode 6 --thresholds 10,20,30,40,50,60,70,80,90,100,110,120)
hexadecimal=(--thresholds '$1F4,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000')
# A code above FF: hex and patch refuse it, codes and line warn.
too_low=(--thresholds 1,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000)
failures=0
cases=0

# compare NAME ARGUMENT...: runs both programs in folders of their own that
# hold copies of the firmware test files; with prepare=FUNCTION, that function
# runs first in each folder, given the side (linux or windows).
compare() {
    local name=$1 side
    shift
    cases=$((cases + 1))
    local folder=$work/cases/$cases
    for side in linux windows; do
        mkdir -p "$folder/$side"
        cp "$fixtures"/firmware_16_crlf.hex "$fixtures"/firmware_16_lf.hex "$folder/$side/"
        if [ -n "${prepare:-}" ]; then
            (cd "$folder/$side" && "$prepare" $side)
        fi
        if [ $side = linux ]; then
            (cd "$folder/$side" && "$linux_tool" "$@")
        else
            (cd "$folder/$side" && timeout 120 wine "$windows_tool" "$@")
        fi >"$folder/$side.out" 2>"$folder/$side.err"
        echo $? >"$folder/$side.status"
        # Each name with its number of hard links.
        (cd "$folder/$side" && stat -c '%h %n' -- *) >"$folder/$side.names"
    done
    local problems=()
    cmp -s "$folder/linux.status" "$folder/windows.status" ||
        problems+=("exit status $(<"$folder/linux.status") on Linux, $(<"$folder/windows.status") on Windows")
    cmp -s "$folder/linux.out" "$folder/windows.out" || problems+=("standard output differs")
    cmp -s <(tr -d '\r' <"$folder/linux.err") <(tr -d '\r' <"$folder/windows.err") ||
        problems+=("standard error differs")
    diff -r "$folder/linux" "$folder/windows" >/dev/null || problems+=("the files written differ")
    cmp -s "$folder/linux.names" "$folder/windows.names" ||
        problems+=("the names or their links differ: $(tr '\n' ' ' <"$folder/windows.names")")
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

cyrillic=прошивка.hex
beyond=固件😀.hex
copy_as_cyrillic() { cp firmware_16_lf.hex "$cyrillic"; }
copy_beyond() { cp firmware_16_crlf.hex "$beyond"; }
second_name() {
    if [ "$1" = linux ]; then ln firmware_16_lf.hex second.hex; else wine "$helper" link firmware_16_lf.hex second.hex; fi
}
short_with_second_name() {
    printf 'x' >short.txt
    if [ "$1" = linux ]; then ln short.txt second.txt; else wine "$helper" link short.txt second.txt; fi
}
write_protect() {
    if [ "$1" = linux ]; then chmod a-w firmware_16_lf.hex; else wine cmd /c attrib +r firmware_16_lf.hex; fi
}
compare "patch into a Cyrillic name" patch firmware_16_crlf.hex "${hertz[@]}" -o "$cyrillic"
prepare=copy_as_cyrillic compare "patch a Cyrillic name in place" patch "$cyrillic" --peak 900 --output="$cyrillic"
prepare=copy_as_cyrillic compare "read a Cyrillic name" read "$cyrillic"
compare "patch into a name beyond any code page" patch firmware_16_lf.hex --filter 5 -o "$beyond"
prepare=copy_beyond compare "patch a name beyond any code page" patch "$beyond" -o "$beyond" "${hexadecimal[@]}"
prepare=copy_beyond compare "read a name beyond any code page" read "$beyond" --format json
prepare=copy_beyond compare "check a name beyond any code page" check "$beyond"
compare "read a missing Cyrillic name" read нет.hex
compare "write into a missing folder" hex -o нет/Config_EEPROM_Korvix.txt
compare "write onto a folder" source -o .
compare "read a folder" read .
prepare=second_name compare "patch a file with two names" patch firmware_16_lf.hex --peak 900 -o firmware_16_lf.hex
prepare=short_with_second_name compare "a longer text into a file with two names" hex -o short.txt
prepare=write_protect compare "patch a write-protected file" patch firmware_16_lf.hex --peak 900 -o firmware_16_lf.hex

# Windows alone: check NAME EXPECTED_STATUS EXPECTED_MESSAGE ARGUMENT... runs
# the Windows program in a folder prepared by $prepare; the firmware files
# stay as they were unless the status is 0.
check_windows() {
    local name=$1 status=$2 message=$3
    shift 3
    cases=$((cases + 1))
    local folder=$work/cases/$cases
    mkdir -p "$folder/windows" "$folder/before"
    cp "$fixtures"/firmware_16_crlf.hex "$fixtures"/firmware_16_lf.hex "$folder/windows/"
    cp "$fixtures"/firmware_16_crlf.hex "$fixtures"/firmware_16_lf.hex "$folder/before/"
    (cd "$folder/windows" && "$prepare" windows)
    (cd "$folder/windows" && timeout 120 wine "$windows_tool" "$@") >"$folder/out" 2>"$folder/err"
    local actual=$? problems=()
    [ "$actual" = "$status" ] || problems+=("exit status $actual, not $status")
    [ "$(tr -d '\r' <"$folder/err")" = "$message" ] || problems+=("message: $(<"$folder/err")")
    if [ "$status" != 0 ] && ! diff -r -x held "$folder/before" "$folder/windows" >/dev/null; then
        problems+=("the files changed")
    fi
    if [ -n "${after:-}" ] && ! (cd "$folder/windows" && "$after"); then
        problems+=("$after failed")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAILED: $name: korvix-config $*"
        printf '  %s\n' "${problems[@]}"
    fi
}

hide() { wine cmd /c attrib +h firmware_16_lf.hex; }
still_hidden() { [ "$(wine "$helper" attributes firmware_16_lf.hex | tr -d '\r')" = "hidden " ]; }
prepare=hide after=still_hidden check_windows "patch a hidden file" 0 "" \
    patch firmware_16_lf.hex --peak 900 -o firmware_16_lf.hex
# Another program holds the file open until the case ends; "held" once it does.
hold() {
    wine "$helper" hold firmware_16_lf.hex 20000 $sharing >held &
    for _ in $(seq 100); do
        grep -q held held 2>/dev/null && return
        sleep 0.1
    done
}
sharing="" prepare=hold check_windows "patch a file another program holds" 2 \
    "korvix-config: cannot read firmware_16_lf.hex: another program has it open and lets no other program read it" \
    patch firmware_16_lf.hex --peak 900 -o firmware_16_lf.hex
sharing=read prepare=hold check_windows "patch a file another program reads and holds" 1 \
    "korvix-config: cannot write firmware_16_lf.hex: another program has it open and lets no other program write it; it stays as it was" \
    patch firmware_16_lf.hex --peak 900 -o firmware_16_lf.hex

# On a console the texts read as text: the HEX block's header, saved in
# windows-1251, and a Cyrillic name in a message come out as the console's wide
# characters, which wine shows in the terminal's UTF-8. Wine's console draws
# with escape sequences (a blank may become a cursor step): only the words count.
check_console() {
    local name=$1 shown=$2 command
    shift 2
    cases=$((cases + 1))
    local folder=$work/cases/$cases
    mkdir -p "$folder"
    command=$(printf '%q ' "${wine_locale[@]}" "$wine" "$windows_tool" "$@")
    (cd "$folder" && timeout 120 script -qec "$command" /dev/null) >"$folder/terminal" 2>&1
    if ! sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$folder/terminal" | grep -qF -- "$shown"; then
        failures=$((failures + 1))
        echo "FAILED: $name: korvix-config $* on a console does not show \"$shown\""
        od -c "$folder/terminal" | head -n 6
    fi
}
if command -v script >/dev/null; then
    check_console "hex on a console" "Замените эти строки в файле прошивки Korvix" hex
    check_console "a Cyrillic name in a message on a console" "прошивка.hex" read нет/прошивка.hex
else
    echo "SKIPPED: the console cases: script (util-linux) is missing"
fi

# A firmware-shaped HEX text of about 20 MB, large enough that writing and
# flushing its copy takes a while.
large_hex() {
    awk 'BEGIN {
        for (bank = 0; bank < 110; bank++) {
            high = int(bank / 256); low = bank % 256
            printf ":02000004%02X%02X%02X\r\n", high, low, (256 - (6 + high + low) % 256) % 256
            for (address = 0; address < 65536; address += 16) {
                line = sprintf(":10%04X00", address); sum = 16 + int(address / 256) + address % 256
                for (k = 0; k < 16; k++) {
                    byte = (address + 7 * k + bank) % 256; line = line sprintf("%02X", byte); sum += byte
                }
                printf "%s%02X\r\n", line, (256 - sum % 256) % 256
            }
        }
        printf ":00000001FF\r\n"
    }'
}
# Ctrl+C while the copy is written: the copy goes, the firmware stays whole.
interrupted_patch() {
    cases=$((cases + 1))
    local folder=$work/cases/$cases problems=() pid copy
    mkdir -p "$folder/windows"
    large_hex >"$folder/large.hex"
    cp "$folder/large.hex" "$folder/windows/"
    (cd "$folder/windows" && exec "${wine_locale[@]}" "$wine" "$windows_tool" patch large.hex -o large.hex) \
        >/dev/null 2>&1 &
    pid=$!
    # Stopped the moment its copy appears.
    until copy=$(compgen -G "$folder/windows/.korvix-*"); do
        kill -0 $pid 2>/dev/null || break
    done
    kill -STOP $pid 2>/dev/null
    if [ -z "$copy" ]; then
        problems+=("the patch made no copy beside the firmware")
    fi
    kill -INT $pid 2>/dev/null
    kill -CONT $pid 2>/dev/null
    wait $pid
    cmp -s "$folder/large.hex" "$folder/windows/large.hex" || problems+=("the firmware changed")
    [ "$(ls -A "$folder/windows")" = large.hex ] || problems+=("left: $(ls -A "$folder/windows" | tr '\n' ' ')")
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAILED: Ctrl+C while the copy of a patch is written"
        printf '  %s\n' "${problems[@]}"
    fi
}
interrupted_patch

echo "korvix-config.exe under wine: $((cases - failures)) of $cases cases pass (the same bytes as on Linux where Linux has the case)"
[ $failures -eq 0 ]
