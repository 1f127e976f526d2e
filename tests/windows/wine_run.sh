#!/usr/bin/env bash
# Runs one Windows test program under wine, as ctest's emulator in a Windows
# build folder (tests/windows/run_tests_with_wine.sh sets the prefix up).
# wine hands no variable that starts with QT_ to a Windows program, so each is
# passed as WINEQT_...; the offscreen platform finds its fonts in Debian's
# Liberation fonts. A Qt Test program without a console writes its results
# to the debugger channel: with KORVIX_QTEST_OUTPUT set they go to a file,
# shown here. Usage: wine_run.sh PROGRAM.exe ARGUMENT...
set -uo pipefail
program=$1
shift
wine=$(command -v wine || command -v wine64)
while IFS='=' read -r name value; do
    export "WINE$name=$value"
done < <(env | grep '^QT_')
export WINEQT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation2'
if [ -n "${KORVIX_QTEST_OUTPUT:-}" ]; then
    results=$(mktemp)
    timeout 600 "$wine" "$program" "$@" -o "Z:${results//\//\\},txt"
    status=$?
    tr -d '\r' <"$results"
    rm -f "$results"
    exit $status
fi
exec timeout 600 "$wine" "$program" "$@"
