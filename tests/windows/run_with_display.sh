#!/usr/bin/env bash
# Runs one Windows test program under wine on a virtual display of its own, as
# ctest's command in a Windows build folder, for a test that needs real
# windows with the frame Windows draws round them. The display is a screen of
# 1366 x 728 (a laptop's 1366 x 768 less a 40-pixel taskbar); the wine prefix
# and its session are made on that display, since a session started without
# one can make no window. The machine's own display is never used.
# Usage: run_with_display.sh PROGRAM.exe ARGUMENT...
set -uo pipefail
if [ $# -lt 1 ]; then
    echo "usage: run_with_display.sh PROGRAM.exe ARGUMENT..." >&2
    exit 2
fi
command -v Xvfb >/dev/null || {
    echo "Xvfb is not installed" >&2
    exit 1
}
here=$(dirname "$(realpath "$0")")
unset DISPLAY WAYLAND_DISPLAY

source "$here/virtual_display.sh"
start_virtual_display 1366x728
started=$?
trap 'kill "$virtual_display_pid" 2>/dev/null' EXIT
if [ $started -ne 0 ]; then
    echo "FAILED: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$virtual_display

# The prefix goes with the subshell, the display after it.
(
    source "$here/wine_prefix.sh"
    "$here/wine_run.sh" "$@"
)
