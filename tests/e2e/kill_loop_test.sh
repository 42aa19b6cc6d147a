#!/usr/bin/env bash
# SIGKILL at random moments while lines are typed: each next start puts the
# killed session's tape back, and its close saves it. What must come back:
# the lines typed and handled before the typing at random began, and the
# lines typed after them in order, as far as the journal got (no line out
# of order, none torn). KILLS (default 10) kills; each kill's figures (the
# lines sent more than 100 ms before it that did not come back) are
# printed, and a summary at the end.
source "$(dirname "$0")/session.sh"
start_x
KILLS=${KILLS:-10}
RANDOM=${SEED:-$$}

# The autosaved tape's finished lines, one a line, without CR.
saved_lines() { tail -n +6 "$DATA/autosave.tbn" | tr -d '\r'; }

kept_all=0
worst_ms=0
for ((kill = 1; kill <= KILLS; kill++)); do
    rm -f "$DATA/autosave.tbn" "$WORK/stop" "$WORK/sent"
    start_tabulon
    must=("${kill}1+1=$((kill * 10 + 2))" "${kill}2+1=$((kill * 10 + 3))")
    xdotool type --delay 30 "${kill}1+1 ${kill}2+1 "
    wait_idle
    # Handled is not yet written: the journal's thread appends a moment later.
    poll 10 grep -qaF "${must[1]}" "$DATA/.tabulon.journal" ||
        fail "kill $kill: the journal never held ${must[1]}"
    # Lines typed until the kill; each with the moment its last key was sent.
    (
        for ((k = 1; k <= 200; k++)); do
            [[ -e "$WORK/stop" ]] && break
            xdotool type --delay 12 "${k}7*3 "
            echo "$k ${EPOCHREALTIME/./}" >>"$WORK/sent"
        done
    ) &
    typer=$!
    sleep "0.$((RANDOM % 10))$((RANDOM % 10))" # the random moment, no wait for anything
    sleep "$((RANDOM % 2))"
    kill -KILL "$APP_PID"
    killed_at=${EPOCHREALTIME/./}
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
    touch "$WORK/stop"
    wait "$typer"

    start_tabulon
    grep -q "is back" "$WORK/tabulon.log" || fail "kill $kill: the next start said nothing of a tape brought back"
    close_tabulon
    mapfile -t got < <(saved_lines)
    ((${#got[@]} >= 2)) || fail "kill $kill: the tape came back with ${#got[@]} lines: ${got[*]}"
    [[ "${got[0]}" == "${must[0]}" && "${got[1]}" == "${must[1]}" ]] ||
        fail "kill $kill: the lines typed before are not all back: ${got[*]:0:2}"
    for ((j = 2; j < ${#got[@]}; j++)); do
        k=$((j - 1))
        [[ "${got[j]}" == "${k}7*3=$(((k * 10 + 7) * 3))" ]] ||
            fail "kill $kill: line $((j + 1)) is '${got[j]}', not the ${k}th typed"
    done
    back=$((${#got[@]} - 2))
    # The lines sent 100 ms or more before the kill that did not come back.
    # The oldest line sent before the kill that did not come back tells
    # how much was lost.
    lost=0 sent=0 oldest_ms=-1
    while read -r k at; do
        ((at <= killed_at)) || continue
        sent=$((sent + 1))
        age_ms=$(((killed_at - at) / 1000))
        ((k > back && age_ms >= 100)) && lost=$((lost + 1))
        ((k > back && age_ms > oldest_ms)) && oldest_ms=$age_ms
    done < <(cat "$WORK/sent" 2>/dev/null)
    echo "kill $kill: $sent lines sent before it, $back back, $lost of those older than 100 ms lost; oldest line lost: $( ((oldest_ms < 0)) && echo none || echo "$oldest_ms ms old")"
    ((lost == 0)) && kept_all=$((kept_all + 1))
    ((oldest_ms > worst_ms)) && worst_ms=$oldest_ms
done
echo "kills: $KILLS; every line sent 100 ms or more before its kill came back after $kept_all; worst loss: a line $worst_ms ms old"
echo "kill loop: passed"
