#!/bin/sh
# Runs accessibility_test.py on PROGRAM in a D-Bus session of its own, with
# Debian's Python (where python3-pyatspi lies).
# Usage: run_accessibility_test.sh PROGRAM
set -eu
exec dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessibility_test.py" "$1"
