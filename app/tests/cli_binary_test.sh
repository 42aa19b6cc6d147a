#!/usr/bin/env bash
# Runs the real tabulon binary on the command line, with no display.
# Usage: cli_binary_test.sh PATH/TO/tabulon
set -u
bin=$(realpath "$1")
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

fail() {
    echo "FAIL: $1"
    failed=$((failed + 1))
}

# check NAME STATUS EXPECTED_STDOUT STDIN ARGS...: stdout is compared byte
# for byte (EXPECTED_STDOUT is printf-expanded), stderr must be empty
# unless the status is 2.
check() {
    local name=$1 want_status=$2 want_out=$3 input=$4
    shift 4
    printf '%b' "$input" | "$bin" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    printf '%b' "$want_out" >"$work/want"
    if [[ $status -ne $want_status ]]; then
        fail "$name: exit status $status, wanted $want_status"
    elif ! cmp -s "$work/out" "$work/want"; then
        fail "$name: stdout '$(cat "$work/out")', wanted '$(cat "$work/want")'"
    elif [[ $want_status -eq 2 && ! -s "$work/err" ]]; then
        fail "$name: no usage message on stderr"
    elif [[ $want_status -ne 2 && -s "$work/err" ]]; then
        fail "$name: unexpected stderr '$(cat "$work/err")'"
    else
        passed=$((passed + 1))
    fi
}

check arithmetic 0 '9\n' '' -e "2*(3+4)-5"
check angle 0 '1\n' '' -e "sin(90)" --angle deg
check units 0 '3000\n' '' -e 2.5kHz+500Hz
check degrees-minutes 0 '30.25\n' '' -e "30°15'"
check division-by-zero 1 'error: Evaluation error <1 / 0> at pos: 2\n' '' -e 1/0
check standard-input 1 '5\nerror: variable name must start with a letter: 1,5\n' \
    '2+3\n1,5\n' -e -
check crlf-and-options 0 '0.667\n2\n' '2/3\r\nx\r\n' -e - --exactness 3 --var x=2
check data-dir-ignored 0 '0.3333333333\n' '' --data-dir "$work" -e 1/3
check usage-error 2 '' '' -e 1 --exactness 13

"$bin" --help >"$work/out" 2>"$work/err"
if [[ $? -eq 0 && -s "$work/out" && ! -s "$work/err" ]]; then
    passed=$((passed + 1))
else
    fail "--help: wanted usage on stdout and status 0"
fi

# A full disk is a failure, not a silent success.
if [[ -w /dev/full ]]; then
    if "$bin" -e 1+1 >/dev/full 2>/dev/null; then
        fail "write to /dev/full reported success"
    else
        passed=$((passed + 1))
    fi
fi

# The first failed write ends the run, however much input remains.
if [[ -w /dev/full ]]; then
    yes 1+1 | timeout 20 "$bin" -e - >/dev/full 2>"$work/err"
    status=${PIPESTATUS[1]}
    if [[ $status -eq 1 && $(cat "$work/err") == "tabulon: cannot write the results" ]]; then
        passed=$((passed + 1))
    else
        fail "endless input to /dev/full: exit status $status, stderr '$(cat "$work/err")'"
    fi
fi

# "--data-dir -e" is a forgotten folder, not a folder named "-e".
(cd "$work" && "$bin" --data-dir -e 1 >/dev/null 2>&1)
status=$?
if [[ $status -eq 2 && ! -e "$work/-e" ]]; then
    passed=$((passed + 1))
else
    fail "--data-dir -e 1: exit status $status, wanted 2 and no folder '-e'"
fi

# The command line, the help, the version and a usage error load no
# library of the window toolkit (the dynamic loader lists what it loads).
for args in "-e 1/3" "--help" "--version" "--bogus" "--data-dir -e 1"; do
    # shellcheck disable=SC2086 # the words are the arguments
    LD_DEBUG=libs "$bin" $args >/dev/null 2>"$work/loaded"
    if grep -q "calling init: .*libQt" "$work/loaded"; then
        fail "tabulon $args loaded $(grep -o 'libQt[^ ]*' "$work/loaded" | sort -u | tr '\n' ' ')"
    elif ! grep -q "calling init: .*libstdc++" "$work/loaded"; then
        fail "tabulon $args: the loader's list is missing"
    else
        passed=$((passed + 1))
    fi
done

# --toggle asks the window that holds the data folder, with the start's
# activation token, and loads nothing of the window toolkit. A stand-in
# holds the folder's lock and answers on its socket.
mkdir -p "$work/held"
python3 - "$work/held" >"$work/holder" 2>&1 <<'PY' &
import fcntl, os, socket, sys
folder = sys.argv[1]
lock = open(os.path.join(folder, ".tabulon.lock"), "w")
fcntl.flock(lock, fcntl.LOCK_EX)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(os.path.join(folder, ".tabulon.socket"))
server.listen(1)
print("listening", flush=True)
connection, _ = server.accept()
line = b""
while not line.endswith(b"\n"):
    line += connection.recv(1)
connection.sendall(b"ok\n")
print(line.decode().rstrip("\n"), flush=True)
PY
holder=$!
for _ in $(seq 500); do grep -q listening "$work/holder" && break; sleep 0.02; done
XDG_ACTIVATION_TOKEN=sway-token-1 LD_DEBUG=libs "$bin" --toggle --data-dir "$work/held" \
    >/dev/null 2>"$work/loaded"
status=$?
wait "$holder"
if [[ $status -ne 0 ]]; then
    fail "--toggle: exit status $status"
elif [[ "$(tail -n1 "$work/holder")" != "toggle sway-token-1" ]]; then
    fail "--toggle sent '$(tail -n1 "$work/holder")'"
elif grep -q "calling init: .*libQt" "$work/loaded"; then
    fail "--toggle loaded $(grep -o 'libQt[^ ]*' "$work/loaded" | sort -u | tr '\n' ' ')"
else
    passed=$((passed + 1))
fi

# No display: one line and status 1, for none named and for one that does
# not answer (the toolkit would abort there with a core dump).
for display in "" ":65432"; do
    DISPLAY=$display "$bin" --data-dir "$work/data" >"$work/out" 2>"$work/err"
    status=$?
    if [[ $status -eq 1 && ! -s "$work/out" &&
        $(cat "$work/err") == "tabulon: cannot open the display; use -e EXPR for the command line" ]]; then
        passed=$((passed + 1))
    else
        fail "DISPLAY='$display': exit status $status, stderr '$(cat "$work/err")'"
    fi
done

# Streaming: each answer comes back while standard input is still open.
coproc calc { "$bin" -e -; }
# bash unsets calc_PID once the coprocess has ended, so keep it for the wait.
# shellcheck disable=SC2154 # coproc sets calc_PID
calc_pid=$calc_PID
for q in '1+1:2' '6*7:42' '1/0:error: Evaluation error <1 / 0> at pos: 2'; do
    echo "${q%%:*}" >&"${calc[1]}"
    if IFS= read -r -t 10 answer <&"${calc[0]}" && [[ $answer == "${q#*:}" ]]; then
        passed=$((passed + 1))
    else
        fail "streaming ${q%%:*}: got '${answer:-nothing}'"
    fi
done
calc_in=${calc[1]}
exec {calc_in}>&-
wait "$calc_pid"
status=$?
if [[ $status -eq 1 ]]; then
    passed=$((passed + 1))
else
    fail "streaming: exit status $status, wanted 1"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
