# shellcheck shell=bash
# Sourced by the tests and scripts that start programs: waiting for a state
# they can see, and ending what they started, by pid.

# Calls CMD until it succeeds, for up to SECONDS (whole); false when it
# never did.
poll() { # SECONDS CMD...
    local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.02 # the interval between looks
    done
}

# Ends each PID that still runs and waits for it; empty ones are skipped.
stop_pids() { # PID...
    local pid
    for pid in "$@"; do
        if [[ -n $pid ]] && kill "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
        fi
    done
}
