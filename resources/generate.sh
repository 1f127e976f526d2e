#!/usr/bin/env bash
# Regenerates the committed images of the icon "ICON0" and the schematic "BITMAP0" from their
# sources. The build does not run this; run it by hand after editing a source and commit the
# images. Needs rsvg-convert (librsvg), ImageMagick's convert, python3 and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ICON0: 256 and 48 px from icon0.svg, 32 px without its small details, 16 px from its own
# pixel-grid drawing. The window loads icon0.png (as icon0.pam, below); Windows takes icon0.ico
# for the program file.
rsvg-convert -w 256 -h 256 icon0.svg -o icon0.png
rsvg-convert -w 48 -h 48 icon0.svg -o "$tmp/icon48.png"
rsvg-convert -w 32 -h 32 -s icon0-small.css icon0.svg -o "$tmp/icon32.png"
rsvg-convert -w 16 -h 16 icon0-16.svg -o "$tmp/icon16.png"
convert "$tmp/icon16.png" "$tmp/icon32.png" "$tmp/icon48.png" icon0.png icon0.ico

# BITMAP0: the schematic, 300 x 340 px, and twice that for screens scaled by 2; in Russian,
# and in English (bitmap0-en*) for the English window.
python3 make_bitmap0.py ru >"$tmp/bitmap0.svg"
rsvg-convert "$tmp/bitmap0.svg" -o bitmap0.png
rsvg-convert -z 2 "$tmp/bitmap0.svg" -o bitmap0@2x.png
python3 make_bitmap0.py en >"$tmp/bitmap0-en.svg"
rsvg-convert "$tmp/bitmap0-en.svg" -o bitmap0-en.png
rsvg-convert -z 2 "$tmp/bitmap0-en.svg" -o bitmap0-en@2x.png

# The window starts with the icon and the schematic at scale 1 from copies whose pixels lie
# uncompressed in a PAM file (the resource compiler keeps them so): it reads them without
# decoding, several milliseconds sooner than the PNG files. Same pixels.
convert icon0.png -type TrueColorAlpha PAM:icon0.pam
convert bitmap0.png -type TrueColor PAM:bitmap0.pam
convert bitmap0-en.png -type TrueColor PAM:bitmap0-en.pam
# A comment line makes each header a whole number of 4 bytes. The resource compiler lays the
# files one after another, each after 4 bytes of length, and the pixels are a whole number
# of 4 bytes too: so the pixels start on a 4-byte boundary, where the toolkit can draw them
# in place (else the window copies them first).
for pam in icon0.pam bitmap0.pam bitmap0-en.pam; do
    python3 - "$pam" <<'PAD'
import sys
name = sys.argv[1]
data = open(name, "rb").read()
end = data.index(b"\nENDHDR\n") + 1
lines = [line for line in data[:end].split(b"\n") if line and not line.startswith(b"#")]
header = b"\n".join(lines) + b"\n"
room = -(len(header) + len(b"ENDHDR\n")) % 4
room += 4 if room < 2 else 0
comment = b"#" + b" " * (room - 2) + b"\n"
open(name, "wb").write(header + comment + data[end:])
PAD
done
