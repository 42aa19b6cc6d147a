#!/usr/bin/env bash
# The tape commands by their shortcuts through the real dialogs: Shift+F2
# rounds to two places, Save As writes the tape under the name typed into
# the dialog (with .tbn added, and a question before replacing a file),
# Open of a name of no file changes nothing, New and Open bring it back
# behind two entries, Print without a printer writes a PDF file named in a
# save dialog, and the close autosaves what Open loaded.
source "$(dirname "$0")/session.sh"
start_x
start_tabulon

# Waits for a window whose whole title is $1 and activates it; sets DIALOG.
# The dialog's own picture goes to the artifacts as $2.png.
wait_dialog() {
    DIALOG=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) ||
        fail "no window titled '$1'"
    xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || xdotool windowfocus --sync "$DIALOG"
    wait_idle
    import -window "$DIALOG" "$ARTIFACTS/$2.png"
}

# The command writes its file after the dialog has gone.
wait_file() {
    poll 5 test -s "$1" || true
}

no_window() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_gone() {
    poll 5 no_window "$1" || fail "the window titled '$1' stayed open"
}

focus_main() {
    xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus --sync "$WID"
    wait_idle
}

crlf() { printf '%s\r\n' "$@"; }
rule="_______________________"
blank="                       "
intro=("$rule" "$blank" "        Tabulon        " "  calculator with tape " "$rule")

xdotool key shift+F2
xdotool type --delay 80 "1/3"
xdotool key Return
wait_idle

xdotool key ctrl+s
wait_dialog "Save As" tape_save_dialog
xdotool type --delay 40 "saved"
xdotool key Return
wait_gone "Save As"
crlf "${intro[@]}" "1/3=0.33" >"$WORK/expected_saved"
wait_file "$DATA/saved.tbn"
cmp "$WORK/expected_saved" "$DATA/saved.tbn" || fail "saved.tbn: $(od -c "$DATA/saved.tbn" | head)"
[[ ! -e "$DATA/saved" ]] || fail "Save As wrote a file without .tbn"

# The same name again: the dialog asks before replacing the file, and a
# No keeps it as it was.
focus_main
xdotool type --delay 80 "+1"
xdotool key Return
wait_idle
xdotool key ctrl+s
wait_dialog "Save As" tape_save_again
xdotool type --delay 40 "saved"
xdotool key Return
QUESTION=$(timeout 10 xdotool search --sync --onlyvisible --name "^Save As$" | grep -vx "$DIALOG" | head -n1) ||
    fail "no question before replacing saved.tbn"
import -window "$QUESTION" "$ARTIFACTS/tape_replace_question.png"
xdotool windowactivate --sync "$QUESTION" >/dev/null 2>&1 || xdotool windowfocus --sync "$QUESTION"
xdotool key alt+n
wait_idle
xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || xdotool windowfocus --sync "$DIALOG"
xdotool key Escape
wait_gone "Save As"
cmp "$WORK/expected_saved" "$DATA/saved.tbn" || fail "saved.tbn replaced after No"

# A typed name of no file closes the dialog and changes nothing.
focus_main
xdotool key ctrl+o
wait_dialog "Open" tape_open_missing
xdotool type --delay 40 "missing.tbn"
xdotool key Return
wait_gone "Open"

focus_main
xdotool key ctrl+n
xdotool key ctrl+o
wait_dialog "Open" tape_open_dialog
xdotool type --delay 40 "saved.tbn"
xdotool key Return
wait_gone "Open"
focus_main
screenshot tape_opened

# Print: only where no printer is set up, so that nothing is printed; a
# save dialog then offers a PDF file, which holds the tape's lines.
if ! lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
    xdotool key ctrl+p
    wait_dialog "No printer: print the tape into a PDF file" tape_no_printer
    xdotool key ctrl+a
    xdotool type --delay 40 "$WORK/printed"
    xdotool key Return
    wait_gone "No printer: print the tape into a PDF file"
    wait_file "$WORK/printed.pdf"
    pdftotext -layout "$WORK/printed.pdf" - | tee "$WORK/printed.txt" | grep -q "1/3=0.33" ||
        fail "printed.pdf: $(cat "$WORK/printed.txt")"
    focus_main
fi

close_tabulon
crlf "${intro[0]}" "${intro[1]}" "${intro[@]}" "1/3=0.33" >"$WORK/expected_autosave"
cmp "$WORK/expected_autosave" "$DATA/autosave.tbn" ||
    fail "autosave.tbn: $(od -c "$DATA/autosave.tbn" | head -20)"
echo "tape: passed"
