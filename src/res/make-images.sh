#!/usr/bin/env bash
# Draws the program's icon (icon128.png) and the window cursor
# (cursor147.png) with ImageMagick. Run by hand when they change; the PNGs
# are committed.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 64x64 xc:none \
  -fill '#1f5fb4' -stroke '#0a3270' -strokewidth 2 -draw 'roundrectangle 2,2 61,61 10,10' \
  -fill none -stroke white -strokewidth 3 \
  -draw 'line 32,9 20,56' -draw 'line 32,9 44,56' \
  -draw 'line 12,20 52,20' -draw 'line 16,31 48,31' \
  -strokewidth 2 -draw 'line 27,31 41,48' -draw 'line 37,31 23,48' \
  -stroke '#ffd23c' -draw 'line 3,25 12,20' -draw 'line 52,20 61,25' \
  PNG32:icon128.png
# An arrow pointer with a small cross at its tip; the hot spot is (1,1).
convert -size 32x32 xc:none \
  -fill white -stroke black -strokewidth 1 \
  -draw 'polygon 1,1 1,22 6,17 10,26 13,25 9,16 16,16' \
  -stroke '#c00000' -strokewidth 1 -draw 'line 20,4 28,4' -draw 'line 24,0 24,8' \
  PNG32:cursor147.png
