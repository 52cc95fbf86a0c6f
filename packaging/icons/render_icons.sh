#!/bin/sh
# SPDX-License-Identifier: MIT
# Renders the scalable icons at the sizes that menus and docks ask for, beside themselves
# (rsvg-convert, from Debian's librsvg2-bin); 16 and 32 pixels are drawn by draw_icons.py.
set -eu
cd "$(dirname "$0")"
for icon in tandrel-tddisp tandrel-tdsetup; do
  for size in 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$icon.svg" -o "$icon-$size.png"
  done
done
