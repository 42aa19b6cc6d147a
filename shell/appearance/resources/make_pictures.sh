#!/usr/bin/env bash
# Draws the built-in key pictures (108 by 108, at rest and pressed) and the
# 32 by 32 program icon. Run it again after changing the artwork and commit
# the outputs; the build embeds their decoded pixels (picture_pixels.cpp).
# The key pictures are drawn as JPEG and kept as PNG of the same pixels.
set -euo pipefail
cd "$(dirname "$0")"

# At rest: light from the top left, a pale face with a soft lower shadow.
convert -size 108x108 gradient:'#fbfcff'-'#b4bfd6' \
  -fill none -stroke '#ffffff' -strokewidth 5 -draw "roundrectangle 6,6 101,101 16,16" \
  -stroke '#8893ad' -strokewidth 3 -draw "line 12,104 100,104" -draw "line 104,12 104,100" \
  -stroke '#46506a' -strokewidth 2 -draw "roundrectangle 1,1 106,106 18,18" \
  -quality 92 -strip key_up.jpg
convert key_up.jpg -strip key_up.png && rm key_up.jpg

# Pressed: the face sinks, darker, with the shadow at the top left.
convert -size 108x108 gradient:'#8f9bb6'-'#d7ddea' \
  -fill none -stroke '#6b7692' -strokewidth 5 -draw "roundrectangle 6,6 101,101 16,16" \
  -stroke '#eef1f7' -strokewidth 3 -draw "line 12,104 100,104" -draw "line 104,12 104,100" \
  -stroke '#2e364a' -strokewidth 3 -draw "roundrectangle 1,1 106,106 18,18" \
  -quality 92 -strip key_down.jpg
convert key_down.jpg -strip key_down.png && rm key_down.jpg

# Icon: a small calculator, display above a grid of keys.
convert -size 32x32 xc:none \
  -fill '#2d4f8e' -stroke '#16284a' -strokewidth 1 -draw "roundrectangle 3,1 28,30 4,4" \
  -fill '#e8f0d8' -stroke none -draw "rectangle 7,5 24,11" \
  -fill '#ffffff' \
  -draw "rectangle 7,15 11,18" -draw "rectangle 14,15 18,18" -draw "rectangle 21,15 24,18" \
  -draw "rectangle 7,21 11,24" -draw "rectangle 14,21 18,24" -draw "rectangle 21,21 24,24" \
  -strip tabulon.png
