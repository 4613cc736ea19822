#!/usr/bin/env bash
# Draws the program's icon (icon128.png, 64x64, the window's icon) and the
# window cursor (cursor147.png) with ImageMagick, writes the same icon as
# SVG (stakora.svg) and sets it into the PNG sizes of the desktop's icon
# theme (stakora-<size>.png) with rsvg-convert (librsvg2-bin). Run by hand
# when they change; the images are committed.
set -euo pipefail
cd "$(dirname "$0")"
# No time stamps in the PNGs: drawing them again changes no byte.
png=(-define png:exclude-chunks=date,time)
convert -size 64x64 xc:none \
  -fill '#1f5fb4' -stroke '#0a3270' -strokewidth 2 -draw 'roundrectangle 2,2 61,61 10,10' \
  -fill none -stroke white -strokewidth 3 \
  -draw 'line 32,9 20,56' -draw 'line 32,9 44,56' \
  -draw 'line 12,20 52,20' -draw 'line 16,31 48,31' \
  -strokewidth 2 -draw 'line 27,31 41,48' -draw 'line 37,31 23,48' \
  -stroke '#ffd23c' -draw 'line 3,25 12,20' -draw 'line 52,20 61,25' \
  "${png[@]}" PNG32:icon128.png
# An arrow pointer with a small cross at its tip; the hot spot is (1,1).
convert -size 32x32 xc:none \
  -fill white -stroke black -strokewidth 1 \
  -draw 'polygon 1,1 1,22 6,17 10,26 13,25 9,16 16,16' \
  -stroke '#c00000' -strokewidth 1 -draw 'line 20,4 28,4' -draw 'line 24,0 24,8' \
  "${png[@]}" PNG32:cursor147.png
# The icon above as SVG: the same shapes on the same 64-unit grid (ImageMagick
# places a coordinate on a pixel's centre, hence the half-unit shift).
cat > stakora.svg <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <title>Stakora</title>
  <g transform="translate(0.5 0.5)" fill="none">
    <rect x="2" y="2" width="59" height="59" rx="10" ry="10" fill="#1f5fb4" stroke="#0a3270" stroke-width="2"/>
    <path d="M32 9 20 56M32 9 44 56M12 20H52M16 31H48" stroke="#ffffff" stroke-width="3"/>
    <path d="M27 31 41 48M37 31 23 48" stroke="#ffffff" stroke-width="2"/>
    <path d="M3 25 12 20M52 20 61 25" stroke="#ffd23c" stroke-width="2"/>
  </g>
</svg>
SVG
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" stakora.svg -o "stakora-$size.png"
done
