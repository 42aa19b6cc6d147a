# shellcheck shell=bash
# Sourced by the bench scripts: the checks before a measurement (the bench
# build's programs, the tools on PATH) and, for the window's benchmarks, a
# private X server; poll and stop_pids come with scripts/private_x.sh.
set -euo pipefail
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The bench preset's build folder, the default of the scripts.
# shellcheck disable=SC2034 # for the scripts that source this file
bench_build=$bench_dir/../build/bench
# shellcheck source=scripts/private_x.sh
source "$bench_dir/../scripts/private_x.sh"

# Exits with 2 unless each FILE is a program of the build.
needs_built() { # FILE...
    local f
    for f in "$@"; do
        [[ -x $f ]] || { echo "missing $f: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
    done
}

# Exits with 2 unless each TOOL is on PATH; GROUP is the scripts/deps.sh
# group that installs it.
needs_tools() { # GROUP TOOL...
    local group=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/deps.sh $group" >&2; exit 2; }
    done
}

# A work folder and a private X server, with openbox or bare, for the
# window's benchmarks; at exit the window in $app, the server and the
# folder go.
bench_x() { # openbox|bare
    work=$(mktemp -d)
    app=""
    trap bench_x_cleanup EXIT
    start_private_x "$work" "$1"
}
bench_x_cleanup() {
    stop_pids "$app"
    stop_private_x
    rm -rf "$work"
}
