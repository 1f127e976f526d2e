# Sourced by the scripts that run Windows programs under wine: a wine prefix
# of its own in a temporary folder, quiet, set up within a bounded time and
# removed with the folder when the script ends. Sets `work` (the folder) and
# `wine` (the program), and exports WINEPREFIX.
wine=$(command -v wine || command -v wine64) || {
    echo "wine is not installed" >&2
    exit 1
}
work=$(mktemp -d)
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all
# No offer to install Mono or Gecko, which would wait for an answer.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine_cleanup() {
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap wine_cleanup EXIT
if ! timeout 300 "$wine" wineboot --init >/dev/null 2>&1; then
    echo "FAILED: wine could not set up its prefix" >&2
    exit 1
fi
# One server for every program the script runs: each starts in a fraction of
# a second instead of bringing a server up and down.
wineserver -p
