#!/usr/bin/env bash
# Checks a Debian package made by scripts/build-debian-package: exactly the
# expected files, the control fields with Depends worked out from the
# libraries, the changelog of its version, both programs running from the
# unpacked files, and no lintian error (when lintian is installed; its
# warnings are printed). Usage: check_debian_package.sh PACKAGE.deb
set -euo pipefail
package=$1
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

expected="usr/bin/korvix-calc
usr/bin/korvix-config
usr/share/applications/org.example.korvixcalc.desktop
usr/share/bash-completion/completions/korvix-config
usr/share/doc/korvix-calc/changelog.gz
usr/share/doc/korvix-calc/copyright
usr/share/icons/hicolor/256x256/apps/korvix-calc.png
usr/share/icons/hicolor/scalable/apps/korvix-calc.svg
usr/share/man/man1/korvix-calc.1.gz
usr/share/man/man1/korvix-config.1.gz
usr/share/metainfo/org.example.korvixcalc.metainfo.xml
usr/share/mime/packages/org.example.korvixcalc.xml"
# Regular files only ("-" in the mode), without the leading "./".
files=$(dpkg-deb -c "$package" | awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort)
if [[ $files != "$expected" ]]; then
    fail "the package's files differ from the expected ones:"
    diff <(echo "$expected") <(echo "$files") || true
fi

version=$(dpkg-deb -f "$package" Version)
[[ $(basename "$package") == "korvix-calc_${version}_$(dpkg-deb -f "$package" Architecture).deb" ]] ||
    fail "the file name $(basename "$package") is not package_version_architecture.deb"
for field in Maintainer Section Homepage Description; do
    [[ -n $(dpkg-deb -f "$package" "$field") ]] || fail "no $field field"
done
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libstdc++6 libc6; do
    [[ $depends == *"$library ("* ]] || fail "Depends does not name $library: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
zcat "$unpacked/usr/share/doc/korvix-calc/changelog.gz" | head -n 1 |
    grep -q "^korvix-calc ($version) " || fail "the changelog does not start with version $version"
[[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/korvix-calc" --version) == "korvix-calc $version" ]] ||
    fail "korvix-calc --version does not print its version $version"
"$unpacked/usr/bin/korvix-config" line >/dev/null || fail "korvix-config line fails"

# A firmware file opens from the desktop: the entry passes the file and names
# the type that the package's definition gives *.hex in a database of the
# system's types and the package's, without taking *.hex from a type the system
# defines; the metainfo names the type too.
entry="$unpacked/usr/share/applications/org.example.korvixcalc.desktop"
grep -qx 'Exec=korvix-calc %f' "$entry" || fail "the desktop entry does not pass the file: $(grep ^Exec= "$entry")"
type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$entry")
if [[ -z $type ]]; then
    fail "the desktop entry lists no MIME type"
else
    database="$unpacked/mime-database"
    mkdir -p "$database/packages"
    cp /usr/share/mime/packages/*.xml "$unpacked"/usr/share/mime/packages/*.xml "$database/packages/"
    update-mime-database "$database" >/dev/null 2>&1 || fail "update-mime-database refuses the definitions"
    grep -qx "[0-9]*:$type:\*\.hex" "$database/globs2" || fail "no *.hex glob gives $type"
    taken=$(grep ':\*\.hex$' "$database/globs2" | grep -v ":$type:" || true)
    [[ -z $taken ]] || fail "*.hex is the system's too: $taken"
    [[ $(grep -c "<glob pattern=\"\*\.hex\" weight=\"[0-4][0-9]\"/>" \
        "$unpacked/usr/share/mime/packages/org.example.korvixcalc.xml") == 1 ]] ||
        fail "the *.hex glob weighs as much as a type the system defines"
    grep -q "<mediatype>$type</mediatype>" "$unpacked/usr/share/metainfo/org.example.korvixcalc.metainfo.xml" ||
        fail "the metainfo does not name $type"
fi

if command -v lintian >/dev/null; then
    # Errors fail the check; warnings, infos and pedantic notes are shown.
    if ! tags=$(lintian --fail-on error --display-info --pedantic "$package" 2>&1); then
        fail "lintian finds errors"
    fi
    grep -v "running with root privileges" <<<"$tags" | grep -v "^N:" || true
else
    echo "lintian is not installed: the package is not checked by it"
fi

echo "$(basename "$package"): $(stat -c %s "$package") bytes"
[[ $failures -eq 0 ]]
