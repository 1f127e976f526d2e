#!/usr/bin/env bash
# The build from a source archive (`git archive` of HEAD, what a release is
# made from): it configures, every resource list (.qrc) it compiles from the
# build folder is made by a build step and not only by CMake's configuration
# (a build folder without such a list fails with "missing and no known rule to
# make it"), and the window's catalogues compile into their resource. Only the
# resources are built, not the programs.
# Usage: build_from_archive.sh SOURCE_DIR; status 77 (skipped) outside a git checkout.
set -euo pipefail
source=$1
if ! command -v git >/dev/null || ! git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "SKIP: $source is no git checkout"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/source"
git -C "$source" archive HEAD | tar -x -C "$work/source"
cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVIX_BUILD_TESTS=OFF -DKORVIX_BUILD_BENCH=OFF >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    exit 1
}
cd "$work/build"

status=0
lists=()
while read -r input; do
    # ninja quotes a name with characters a shell would read.
    input=${input#\'}
    input=${input%\'}
    case $input in
        /*) path=$input ;;
        *) path=$PWD/$input ;;
    esac
    [[ $path == "$PWD"/* && $path == *.qrc ]] || continue
    lists+=("$input")
    # Read whole before it is searched: ninja writes line by line, and a
    # grep -q that stopped at the first match would leave it writing into a
    # closed pipe (pipefail then fails the test on a busy machine).
    query=$(ninja -t query "$input")
    if ! grep -q '^  input:' <<<"$query"; then
        echo "made only when CMake configures: ${path#"$PWD"/}"
        status=1
    fi
done < <(ninja -t inputs all)
if [ ${#lists[@]} -eq 0 ]; then
    echo "no resource list in the build folder: the catalogues are not built from one"
    exit 1
fi
[ $status -eq 0 ] || exit 1

catalogues=app/qrc_korvix_catalogues.cpp
ninja "$catalogues" >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    exit 1
}
for language in en ru; do
    grep -q "korvix_$language.qm" app/korvix_catalogues.qrc || {
        echo "the catalogue korvix_$language.qm is not in the resource list"
        exit 1
    }
done
echo "the archive of HEAD configures and builds its catalogues' resource"
