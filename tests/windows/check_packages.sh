#!/usr/bin/env bash
# The Windows packages that scripts/build-windows made, as a user gets them:
# the portable zip holds exactly the programs, LICENSE.txt, README.txt and
# Qt's licences, its programs the same bytes as OUTDIR's; the installer,
# run silently under wine into a folder of the test's choosing, puts the same
# files there, a Start-menu shortcut "Korvix Calc" (and no other) and an
# uninstaller that Windows lists with its folder and size; the installed korvix-calc.exe opens its window on a virtual
# display with a firmware named on its command line; a second installer
# replaces the first installation; the uninstaller removes it all again, the
# "Open with" entry of .hex and every registry key included.
# Usage: check_packages.sh OUTDIR
set -uo pipefail
if [ $# -ne 1 ]; then
    echo "usage: check_packages.sh OUTDIR" >&2
    exit 2
fi
outdir=$(realpath "$1")
source "$(dirname "$0")/wine_prefix.sh"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

zip=$(ls "$outdir"/korvix-calc-*-win64.zip)
installer=$(ls "$outdir"/korvix-calc-*-win64-setup.exe)
top=$(basename "$zip" .zip)
payload=(korvix-calc.exe korvix-config.exe LICENSE.txt README.txt
    licenses/GPL-3.0-only.txt licenses/LGPL-3.0-only.txt licenses/Qt-NOTICE.txt
    licenses/THIRD-PARTY-NOTICES.txt licenses/winpthreads-NOTICE.txt)

# The zip: the files below one folder named after the package, nothing else.
expected=$(printf "$top/%s\n" "${payload[@]}" | sort)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$listed" = "$expected" ] || fail "the zip holds: $(echo $listed)"
mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
for program in korvix-calc.exe korvix-config.exe; do
    cmp -s "$work/zip/$top/$program" "$outdir/$program" || fail "the zip's $program differs from $outdir/$program"
done
# README.txt's heading is underlined exactly to its length.
heading=$(head -n 2 "$work/zip/$top/README.txt" | tr -d '\r')
title=$(sed -n 1p <<<"$heading")
underline=$(sed -n 2p <<<"$heading")
[ "$underline" = "$(printf '%*s' ${#title} '' | tr ' ' =)" ] ||
    fail "README.txt's heading '$title' is underlined with ${#underline} characters"

# The installer, silently, into a folder of the test's choosing (wine quotes
# an argument with a blank, which NSIS does not take after /D=).
folder='C:\KorvixTest'
unix_folder="$WINEPREFIX/drive_c/KorvixTest"
timeout 300 "$wine" "$installer" /S "/D=$folder" >/dev/null 2>&1 || fail "the installer ended with status $?"
for file in "${payload[@]}"; do
    cmp -s "$unix_folder/$file" "$work/zip/$top/$file" || fail "installed $file is not the zip's"
done
[ -f "$unix_folder/Uninstall.exe" ] || fail "no Uninstall.exe was installed"
shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Korvix Calc.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut 'Korvix Calc'"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvix Calc'
"$wine" reg query "$key" /v UninstallString 2>/dev/null | grep -qi 'KorvixTest.Uninstall.exe' ||
    fail "Windows lists no uninstaller under $key"
# Windows uninstalls through that entry, not through a shortcut beside the
# program's; the entry names the folder and the size Settings shows (KiB).
[ -n "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -iname 'Uninstall.lnk')" ] &&
    fail "the Start-menu folder holds an Uninstall shortcut"
entry_value() {
    "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { $1 = $2 = ""; sub(/^ +/, ""); print }'
}
location=$(entry_value InstallLocation)
[ "$location" = "$folder" ] || fail "the uninstall entry's InstallLocation is '$location', not $folder"
size=$(entry_value EstimatedSize)
installed=$(du -sk --apparent-size "$unix_folder" | cut -f 1)
if [[ $size != 0x* ]]; then
    fail "the uninstall entry has no EstimatedSize"
elif [ $((size)) -lt $((installed * 95 / 100)) ] || [ $((size)) -gt $((installed + 8)) ]; then
    fail "the uninstall entry's EstimatedSize is $((size)) KiB, the folder holds $installed KiB"
fi

# "Open with" of .hex lists the window through its ProgID, whose open command
# passes the file; the default program of .hex is not taken.
progid='HKLM\Software\Classes\KorvixCalc.hex'
"$wine" reg query 'HKLM\Software\Classes\.hex\OpenWithProgids' /v KorvixCalc.hex >/dev/null 2>&1 ||
    fail "the installer did not list KorvixCalc.hex under .hex\\OpenWithProgids"
command=$("$wine" reg query "$progid\shell\open\command" /ve 2>/dev/null | tr -d '\r' | grep -i 'REG_SZ')
[[ $command == *'"C:\KorvixTest\korvix-calc.exe" "%1"'* ]] ||
    fail "the open command of KorvixCalc.hex is: $command"
"$wine" reg query 'HKLM\Software\Classes\.hex' /ve 2>/dev/null | grep -qi 'KorvixCalc' &&
    fail "the installer made itself the default program of .hex"

# The installed calculator opens its window on a virtual display.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    source "$(dirname "$0")/virtual_display.sh"
    if ! start_virtual_display 1366x768; then
        fail "Xvfb did not start"
    else
        number=$virtual_display
        # A new wine session, so that its desktop opens on this display and
        # not on none, as for the silent installer.
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
        # Given a firmware in a Cyrillic folder, as "Open with" gives it (the
        # name reaches the program as UTF-16), it opens it: the title names it.
        mkdir -p "$WINEPREFIX/drive_c/прошивки"
        cp "$(dirname "$0")/../hexfile/fixtures/firmware_16_crlf.hex" "$WINEPREFIX/drive_c/прошивки/прошивка 2.hex"
        DISPLAY=:$number "$wine" "$folder\\korvix-calc.exe" 'C:\прошивки\прошивка 2.hex' >/dev/null 2>&1 &
        calculator=$!
        found=""
        for _ in $(seq 240); do
            found=$(DISPLAY=:$number xdotool search --name 'Калькулятор для тахометра|Tachometer calculator' 2>/dev/null | head -n 1)
            [ -n "$found" ] && break
            sleep 0.5
        done
        [ -n "$found" ] || fail "the installed korvix-calc.exe showed no window within 120 s"
        if [ -n "$found" ]; then
            title=""
            for _ in $(seq 20); do
                title=$(DISPLAY=:$number xdotool getwindowname "$found" 2>/dev/null)
                [[ $title == *"прошивка 2.hex"* ]] && break
                sleep 0.5
            done
            [[ $title == *"прошивка 2.hex"* ]] || fail "the window did not open the firmware named on its command line: $title"
        fi
        kill "$calculator" 2>/dev/null
        wineserver -k 2>/dev/null
    fi
    kill "$virtual_display_pid" 2>/dev/null
else
    echo "SKIPPED: the installed window: Xvfb or xdotool is missing"
fi

# Run again into another folder, the installer first removes the earlier
# installation with its own uninstaller (it asks nothing), then installs anew.
earlier=$unix_folder
folder='C:\KorvixAgain'
unix_folder="$WINEPREFIX/drive_c/KorvixAgain"
timeout 300 "$wine" "$installer" /S "/D=$folder" >/dev/null 2>&1 || fail "the second installer ended with status $?"
[ -e "$earlier" ] && fail "installed again, the earlier installation stays: $(ls "$earlier" | tr '\n' ' ')"
[ -f "$unix_folder/korvix-calc.exe" ] || fail "installed again, there is no korvix-calc.exe in $folder"
"$wine" reg query "$key" /v UninstallString 2>/dev/null | grep -qi 'KorvixAgain.Uninstall.exe' ||
    fail "installed again, Windows does not list the new uninstaller"

# The uninstaller removes the programs, the shortcut and the registration;
# it runs on from a copy of itself, so the test waits for it.
timeout 120 "$wine" "$folder\\Uninstall.exe" /S >/dev/null 2>&1
for _ in $(seq 60); do
    [ -e "$unix_folder/korvix-calc.exe" ] || break
    sleep 0.5
done
[ -e "$unix_folder/korvix-calc.exe" ] && fail "the uninstaller left korvix-calc.exe"
[ -n "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Korvix Calc.lnk')" ] &&
    fail "the uninstaller left the Start-menu shortcut"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left $key"
# Nothing the installer wrote into the registry stays: not the vendor's key, the
# ProgID or its entry in "Open with".
for left in 'HKLM\Software\The Korvix Calc developers' "$progid"; do
    "$wine" reg query "$left" >/dev/null 2>&1 && fail "the uninstaller left $left"
done
"$wine" reg query 'HKLM\Software\Classes\.hex\OpenWithProgids' /v KorvixCalc.hex >/dev/null 2>&1 &&
    fail "the uninstaller left KorvixCalc.hex in .hex\\OpenWithProgids"

echo "Windows packages: $failures failed checks ($(basename "$installer"), $(basename "$zip"))"
[ $failures -eq 0 ]
