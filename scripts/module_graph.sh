#!/usr/bin/env bash
# The project's libraries and programs with the project libraries each
# links itself, a line each ("calc -> controls parser posix tape"), from
# the list the configure step writes; with --dot, the same as a Graphviz
# graph (scripts/module_graph.sh --dot build/dev | dot -Tsvg >graph.svg).
# Tests, benchmarks and build helpers are left out. With --readme FILE it
# fails unless the first text block after "module_graph.sh" in FILE holds
# the same lines.
# Usage: module_graph.sh [--dot | --readme FILE] BUILD_DIR   (a configured build)
set -euo pipefail

dot=0
readme=
if [[ ${1:-} == --dot ]]; then
    dot=1
    shift
elif [[ ${1:-} == --readme ]]; then
    readme=${2:?usage: module_graph.sh --readme FILE BUILD_DIR}
    shift 2
fi
build=${1:?usage: module_graph.sh [--dot | --readme FILE] BUILD_DIR}
if [[ -n "$readme" ]]; then
    shown=$(awk '/module_graph\.sh/ { seen = 1 } seen && /^```/ { if (inside) exit; inside = 1; next }
                 inside' "$readme")
    if ! diff <(echo "$shown") <("$0" "$build") >&2; then
        echo "FAIL: $readme shows another graph than the targets' (< the README, > CMake)" >&2
        exit 1
    fi
    echo "$readme: the module graph matches the targets"
    exit 0
fi
list="$build/targets.txt"
[[ -s "$list" ]] || { echo "module_graph.sh: no $list; configure the build first" >&2; exit 2; }

declare -A kind links
declare -a order
while read -r what target value; do
    case $what in
    T) kind[$target]=$value && order+=("$target") ;;
    L) links[$target]+=" $value" ;;
    esac
done <"$list"

# The targets the program is made of: those the program and its modules
# link, step by step down.
declare -A wanted=([tabulon]=1 [tabulon_window]=1 [tabulon_print]=1 [tabulon_wayland]=1)
changed=1
while ((changed)); do
    changed=0
    for target in "${!wanted[@]}"; do
        for link in ${links[$target]:-}; do
            if [[ -n "${kind[$link]:-}" && -z "${wanted[$link]:-}" ]]; then
                wanted[$link]=1
                changed=1
            fi
        done
    done
done

((dot)) && echo "digraph tabulon {"
for target in "${order[@]}"; do
    [[ -n "${wanted[$target]:-}" ]] || continue
    mine=()
    for link in ${links[$target]:-}; do
        [[ -n "${wanted[$link]:-}" ]] && mine+=("$link")
    done
    if ((dot)); then
        echo "  \"$target\";"
        for link in "${mine[@]}"; do echo "  \"$target\" -> \"$link\";"; done
    else
        if ((${#mine[@]})); then
            echo "$target -> $(printf '%s\n' "${mine[@]}" | sort -u | paste -sd ' ')"
        else
            echo "$target"
        fi
    fi
done
((dot)) && echo "}"
exit 0
