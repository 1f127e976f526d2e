#!/usr/bin/env bash
# Korvix Calc for Windows against a static Qt program with one label, built
# with the same Qt: the stripped sizes, and the start-up under wine on a
# virtual display, from the launch to the window on the screen (fastest of 7,
# after one run that warms wine's caches). Run after scripts/build-windows.
# Usage: bench/windows/windows_bench.sh [BUILD_DIR]   (build/windows-release)
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/windows-release}")
cmake --build "$build" --target korvix_one_label >/dev/null || exit 1
source tests/windows/wine_prefix.sh
for program in "$build/app/korvix-calc.exe" "$build/bench/windows/korvix_one_label.exe"; do
    x86_64-w64-mingw32-strip -o "$work/$(basename "$program")" "$program"
done
calc_size=$(stat -c %s "$work/korvix-calc.exe")
label_size=$(stat -c %s "$work/korvix_one_label.exe")
echo "size, stripped: korvix-calc.exe $calc_size bytes, one label $label_size bytes ($(awk "BEGIN { printf \"%.2f\", $calc_size / $label_size }")x)"
cp "$build/cli/korvix-config.exe" "$work/" && x86_64-w64-mingw32-strip "$work/korvix-config.exe"
echo "size, stripped: korvix-config.exe $(stat -c %s "$work/korvix-config.exe") bytes"

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 60); do
    number=$(head -n 1 "$work/display")
    [ -n "$number" ] && break
    sleep 0.5
done
export DISPLAY=:$number
# One wine server for all runs, as Windows itself is already up when a user starts a program.
wineserver -p
# Milliseconds from the launch until a window with the title is on the screen.
startup() {
    local program=$1 title=$2 start end
    start=$(date +%s%N)
    "$wine" "$program" >/dev/null 2>&1 &
    local pid=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo $(((end - start) / 1000000))
}
fastest() {
    local best=999999 ms
    startup "$@" >/dev/null
    for _ in 1 2 3 4 5 6 7; do
        ms=$(startup "$@")
        [ "$ms" -lt "$best" ] && best=$ms
    done
    echo "$best"
}
calc_ms=$(fastest 'Z:'"${work//\//\\}"'\korvix-calc.exe' 'Калькулятор для тахометра')
label_ms=$(fastest 'Z:'"${work//\//\\}"'\korvix_one_label.exe' 'One label')
echo "start-up under wine, fastest of 7: korvix-calc.exe $calc_ms ms, one label $label_ms ms ($(awk "BEGIN { printf \"%.2f\", $calc_ms / $label_ms }")x)"
kill "$xvfb" 2>/dev/null
