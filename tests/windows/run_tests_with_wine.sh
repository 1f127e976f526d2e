#!/usr/bin/env bash
# Runs the test programs of a Windows build folder (scripts/build-windows
# --tests) under wine through ctest, in a wine prefix of their own.
# Usage: run_tests_with_wine.sh BUILD_DIR
set -uo pipefail
if [ $# -ne 1 ]; then
    echo "usage: run_tests_with_wine.sh BUILD_DIR" >&2
    exit 2
fi
build=$(realpath "$1")
source "$(dirname "$0")/wine_prefix.sh"
unset DISPLAY WAYLAND_DISPLAY
# A test whose wine client loses its server ("wine client error:0: recvmsg:
# Connection reset by peer", seen once on a loaded machine in a run of the
# tool that never fails otherwise) is run once more; a fault of the program
# fails both runs, and ctest names every test it ran again.
ctest --test-dir "$build" --output-on-failure -j "${KORVIX_JOBS:-2}" --timeout 600 \
    --repeat until-pass:2
