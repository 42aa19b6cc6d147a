# shellcheck shell=bash
# Sourced by the tests and scripts that wait for a state they can see.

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
