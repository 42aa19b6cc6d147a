#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the window with a skin, against the same
# window without one, under a private Xvfb. The skin is chosen at start by
# option.ini (color=Yellow); its rest picture is either a picture of the
# largest size taken (4000 by 4000) or a small file that claims 5790 by
# 5790 pixels, which is refused before it is decoded.
# Usage: bench/skin_memory.sh [TABULON]   (default build/bench/app/tabulon; env RUNS=3)
# shellcheck source=bench/bench_lib.sh
source "$(dirname "$0")/bench_lib.sh"
tabulon=${1:-$bench_build/app/tabulon}
runs=${RUNS:-3}
needs_built "$tabulon"
needs_tools test Xvfb xdotool convert

bench_x bare

# Smooth noise compresses like a photograph: a few hundred KB for millions
# of pixels.
picture() { # SIZE FILE
    convert -size "$1" plasma:fractal -blur 0x8 -quality 60 "$2"
}

make_folder() { # NAME REST_PICTURE_SIZE
    local dir=$work/$1
    mkdir -p "$dir"
    [[ $2 == none ]] && return
    picture "$2" "$dir/skin_bu.jpg"
    picture 108x108 "$dir/skin_bd.jpg"
    picture 320x480 "$dir/skin_b.jpg"
    printf '[Interface]\ntop=notonTop\ncolor=Yellow\n' >"$dir/option.ini"
}

peak() { # FOLDER: VmHWM in MiB once the window is shown and settled
    "$tabulon" --data-dir "$1" >"$work/app.log" 2>&1 &
    app=$!
    timeout 30 xdotool search --sync --onlyvisible --name "TB - Tabulon" >/dev/null
    sleep 1
    local kib
    kib=$(awk '/VmHWM/ { print $2 }' "/proc/$app/status")
    kill -KILL "$app"
    wait "$app" 2>/dev/null || true
    app=""
    echo $((kib / 1024))
}

make_folder plain none
make_folder large 4000x4000
make_folder bomb 5790x5790
echo "rest picture bytes: large $(stat -c %s "$work/large/skin_bu.jpg"), bomb $(stat -c %s "$work/bomb/skin_bu.jpg")"
for name in plain large bomb; do
    values=()
    for _ in $(seq "$runs"); do
        values+=("$(peak "$work/$name")")
    done
    echo "$name: peak MiB ${values[*]}"
done
