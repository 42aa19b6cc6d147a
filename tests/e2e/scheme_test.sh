#!/usr/bin/env bash
# Each colour scheme chosen through the Colour menu with real key events
# (Alt+I, C, the arrows, Return), checked at sampled pixels of a screenshot:
# the gradient's bands, the last strip left unpainted, Text1, Command6, the
# text of the tape lines and the ruled lines. Then the skin pictures, a
# pressed key, and the rounded corners.
source "$(dirname "$0")/session.sh"

# Small skin pictures in the data folder: key at rest, background, pressed.
SKIN_UP=230,120,20
SKIN_BACK=200,40,160
SKIN_DOWN=40,40,40
convert -size 108x108 "xc:rgb($SKIN_UP)" "$DATA/skin_bu.jpg"
convert -size 200x150 "xc:rgb($SKIN_BACK)" "$DATA/skin_b.jpg"
convert -size 108x108 "xc:rgb($SKIN_DOWN)" "$DATA/skin_bd.jpg"

start_x
start_tabulon
eval "$(xdotool getwindowgeometry --shell "$WID")"
# Places below are in pixels of the window at 96 DPI (284 wide, 15 twips a
# pixel); d scales one to the window as it is, whose width is 4260 twips.
d() { echo $((($1 * WIDTH + 142) / 284)); }
CLIENT_H=$(d 299) # 4485 twips
TOP=$((HEIGHT - CLIENT_H))
# Fusion's palette: window 239 (the design background, &H8000000A), 3-D
# light 202 (&H80000016), window text black (&H80000008).
WINDOW=239,239,239
LIGHT=202,202,202
TEXT=0,0,0

xdotool type --delay 60 "2+3"
xdotool key Return # dey2 shows 2+3=5
xdotool mousemove 1000 700 # the pointer off the window: no hover shading
wait_idle

# Blue of the gradient band that covers client row y: band i spans the
# rows from round((i - 1) H / 256) to round(i H / 256), in RGB(0, g, 255 - i).
band_blue() {
    awk -v y="$1" -v h="$CLIENT_H" 'BEGIN {
        for (i = 1; i <= 256; i++) {
            top = int((i - 1) * h / 256 + 0.5); bottom = int(i * h / 256 + 0.5)
            if (y >= top && y < bottom) { print 255 - i; exit }
        }
        print -1 }'
}

shot() { # NAME: a screenshot; sets PNG
    screenshot "$1"
    PNG="$ARTIFACTS/$1.png"
}

# The pixels of the window that a pixel of the client area at 96 DPI may
# fall on once scaled and rounded (just that one at 96 DPI), as a rectangle.
covered() { # X Y
    local x0 y0 x1 y1
    x0=$(d "$1") y0=$(d "$2") x1=$(($(d $(($1 + 1))) - 1)) y1=$(($(d $(($2 + 1))) - 1))
    echo "$((x1 < x0 ? 1 : x1 - x0 + 1))x$((y1 < y0 ? 1 : y1 - y0 + 1))+$x0+$((TOP + y0))"
}
# One of those pixels is the colour, each channel within the tolerance
# (default 0).
expect_at() { # WHAT X Y R,G,B [TOLERANCE]
    local box near difference
    box=$(covered "$2" "$3")
    read -r near difference < <(nearest_colour "$PNG" "$box" "$4")
    ((difference <= ${5:-0})) || fail "$1: $box of $(basename "$PNG") is $near, not $4"
}
pixel_at() { pixel "$PNG" "$(d "$1")" $((TOP + $(d "$2"))); }

# The text of dey2 (2+3=5) is drawn in the colour: the glyphs' strongest
# pixels come within 24 of it in each channel (whatever the font and its
# smoothing), and the label's own background, its commonest colour, does
# not.
check_text_colour() { # R,G,B
    local box near difference back
    box="$(d 100)x$(d 20)+$(d 26)+$((TOP + $(d 97)))"
    read -r near difference < <(nearest_colour "$PNG" "$box" "$1")
    ((difference <= 24)) ||
        fail "$(basename "$PNG"): the text of dey2 is not in $1: its nearest pixel is $near"
    back=$(commonest_colour "$PNG" "$box")
    [[ "$(colour_difference "$back" "$1")" -gt 24 ]] ||
        fail "$(basename "$PNG"): the background of dey2 is $back, the text colour"
}

# What Standart and the schemes set, at client coordinates.
check_colours() { # TEXT1_BACK COMMAND6 TAPE_TEXT L1_L2_L3 LIN3
    expect_at "Text1 back" 20 149 "$1"
    expect_at "Command6 back" 279 60 "$2"
    check_text_colour "$3"
    expect_at "l1" 150 118 "$4"
    expect_at "l2" 150 138 "$4"
    expect_at "l3" 150 294 "$4"
    expect_at "Lin3" 150 0 "$5"
    expect_at "Line1" 257 60 "$TEXT"
}

check_gradient() { # GREEN
    # Scaled by other than a whole factor, a band's edge can fall inside a
    # row, which then shows the band next to it.
    local y tolerance=$((WIDTH % 284 ? 1 : 0))
    for y in 160 170 199 250 297; do
        expect_at "band at row $y" 43 "$y" "0,$1,$(band_blue "$(d "$y")")" "$tolerance"
    done
    expect_at "left margin" 4 250 "0,$1,$(band_blue "$(d 250)")" "$tolerance"
    # the strip from 255/256 to the bottom is not painted: the design colour
    expect_at "last strip" 43 298 "$WINDOW"
}

# Key picture of Zifra(5) near its top left, inside the artwork's border.
KEY_X=54
KEY_Y=238
brightness() { # R,G,B
    local -a c
    IFS=, read -r -a c <<<"$1"
    echo $((c[0] + c[1] + c[2]))
}

# The design look, and the built-in pressed picture while a key is held.
shot scheme_design
check_colours 224,224,224 224,224,224 "$TEXT" 64,0,64 64,0,64
expect_at "design background" 60 170 "$WINDOW"
expect_at "frame on the background" 60 1 10,0,0
rest=$(pixel_at "$KEY_X" "$KEY_Y")
xdotool mousemove --window "$WID" "$(d 63)" $((TOP + $(d 244))) mousedown 1
wait_idle
shot key_pressed_builtin
pressed=$(pixel_at "$KEY_X" "$KEY_Y")
xdotool mouseup 1
xdotool mousemove 1000 700
(($(brightness "$pressed") + 90 < $(brightness "$rest"))) ||
    fail "the pressed key ($pressed) is not darker than at rest ($rest)"

# The Colour menu in its order: Gray, Sea, Blue, Violet, Lightgreen, Skin,
# Standart. Each is reached from the first item with the Down key.
choose() { # POSITION
    xdotool key alt+i
    wait_idle
    xdotool key c
    wait_idle
    local k
    for ((k = 0; k < $1; k++)); do xdotool key Down; done
    xdotool key Return
    wait_idle
}

#      position name       green Command6     Text1  tape   lines
schemes=(
    "0 gray 100 192,192,255 $LIGHT $LIGHT $LIGHT"
    "1 sea 135 $LIGHT $LIGHT $LIGHT $LIGHT"
    "2 blue 71 $LIGHT $LIGHT $LIGHT $LIGHT"
    "3 violet 90 0,100,200 $LIGHT $LIGHT $LIGHT"
    "4 lightgreen 222 192,255,192 $LIGHT 0,64,0 0,64,0"
)
for row in "${schemes[@]}"; do
    read -r position name green command6 text1 tape lines <<<"$row"
    choose "$position"
    shot "scheme_$name"
    check_gradient "$green"
    check_colours "$text1" "$command6" "$tape" "$lines" "$lines"
done

# Skin: gradient 220, then the pictures from the data folder.
choose 5
shot scheme_skin
check_gradient 220
check_colours 224,224,224 224,224,224 0,0,128 "$LIGHT" "$LIGHT"
expect_at "skin background" 4 145 "$SKIN_BACK" 4
expect_at "gradient below the skin background" 4 152 "0,220,$(band_blue "$(d 152)")"
expect_at "skin key at rest" "$KEY_X" "$KEY_Y" "$SKIN_UP" 4
xdotool mousemove --window "$WID" "$(d 63)" $((TOP + $(d 244))) mousedown 3 # any button
wait_idle
shot key_pressed_skin
expect_at "skin key pressed" "$KEY_X" "$KEY_Y" "$SKIN_DOWN" 4
xdotool mouseup 3
xdotool mousemove 1000 700
wait_idle
shot key_released_skin
expect_at "skin key released" "$KEY_X" "$KEY_Y" "$SKIN_UP" 4

# Standart after the skin: only its row; gradient and skin stay.
choose 6
shot scheme_standart
check_gradient 220
check_colours 224,224,224 224,224,224 "$TEXT" "$TEXT" "$LIGHT"
expect_at "skin background kept" 4 145 "$SKIN_BACK" 4
expect_at "skin key kept" "$KEY_X" "$KEY_Y" "$SKIN_UP" 4

# Rounded corners: the corner pixels are cut from the caption bar and the
# client area; the pixels just inside the curve are theirs.
CAPTION=0,0,128
expect_pixel "caption bar" "$PNG" "$(d 7)" 0 "$CAPTION"
expect_pixel "caption bar" "$PNG" "$(d 150)" "$(d 2)" "$CAPTION"
for corner in "0 0" "2 2" "$((WIDTH - 1)) 0"; do
    read -r cx cy <<<"$corner"
    [[ "$(pixel "$PNG" "$cx" "$cy")" != "$CAPTION" ]] || fail "the corner at $corner is not rounded"
done
inside=$(pixel "$PNG" $((WIDTH - $(d 12))) $((HEIGHT - 1)))
for corner in "$((WIDTH - 1)) $((HEIGHT - 1))" "0 $((HEIGHT - 1))"; do
    read -r cx cy <<<"$corner"
    [[ "$(pixel "$PNG" "$cx" "$cy")" != "$inside" ]] || fail "the corner at $corner is not rounded"
done

close_tabulon
check_setting color Stand
echo "scheme: passed"
