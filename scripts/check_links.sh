#!/usr/bin/env bash
# Fails when a library or program of the project includes a header of a
# library it does not link itself (only through another's PUBLIC link).
# A header belongs to the target that compiles the .cpp beside it, else to
# the library named after its folder (calc/seams.h: calc), else to the one
# library with sources in its folder. A header that belongs to no library
# (a test's or a fuzz target's helper) is read as part of its includer;
# headers without a folder (generated ones) are left out.
# A library that only the modules the program loads link (printing,
# xdg-activation) is found by name at run time: the loader includes its
# header for the entry's type, unlinked.
# Usage: check_links.sh BUILD_DIR   (a configured build: its targets.txt)
set -euo pipefail

build=${1:?usage: check_links.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
list="$build/targets.txt"
[[ -s "$list" ]] || { echo "check_links.sh: no $list; configure the build first" >&2; exit 2; }

declare -A type_of owner_of folder_owner folder_libraries links linked_by
declare -a targets
while read -r kind target value; do
    case $kind in
    T)
        targets+=("$target")
        type_of[$target]=$value
        ;;
    S)
        [[ $value == "$source_dir"/* && $value != "$build"/* ]] || continue
        file=${value#"$source_dir"/}
        [[ ${type_of[$target]} == *LIBRARY ]] || continue
        [[ $file == *.cpp || $file == *.c ]] && owner_of[${file%.*}]=$target
        folder=$(dirname "$file")
        [[ " ${folder_libraries[$folder]:-} " == *" $target "* ]] ||
            folder_libraries[$folder]+=" $target"
        ;;
    L)
        links[$target]+=" $value "
        linked_by[$value]+=" ${type_of[$target]}"
        ;;
    esac
done <"$list"

for folder in "${!folder_libraries[@]}"; do
    read -r -a libraries <<<"${folder_libraries[$folder]}"
    if [[ " ${libraries[*]} " == *" $(basename "$folder") "* ]]; then
        folder_owner[$folder]=$(basename "$folder")
    elif ((${#libraries[@]} == 1)); then
        folder_owner[$folder]=${libraries[0]}
    fi
done

# The library a header belongs to, or nothing.
owner() {
    local header=$1 stem=${1%.*}
    if [[ -n "${owner_of[$stem]:-}" ]]; then
        echo "${owner_of[$stem]}"
    else
        echo "${folder_owner[$(dirname "$header")]:-}"
    fi
}

# Whether only modules link the library (tests aside: they are programs).
loaded_only() {
    local by=" ${linked_by[$1]:-} "
    [[ $by == *" MODULE_LIBRARY "* && ! $by =~ \ (STATIC|OBJECT|SHARED)_LIBRARY\  ]]
}

# The files a target's includes are read from: its sources, the header
# beside each, and for the library of a folder that folder's headers
# without a .cpp.
files_of() {
    local target=$1 kind t value file
    while read -r kind t value; do
        [[ $kind == S && $t == "$target" && $value == "$source_dir"/* && $value != "$build"/* ]] ||
            continue
        file=${value#"$source_dir"/}
        echo "$file"
        [[ -f "$source_dir/${file%.*}.h" ]] && echo "${file%.*}.h"
    done <"$list"
    local folder header
    for folder in "${!folder_owner[@]}"; do
        [[ ${folder_owner[$folder]} == "$target" ]] || continue
        for header in "$source_dir/$folder"/*.h; do
            [[ -e "$header" ]] || continue
            header=${header#"$source_dir"/}
            [[ -n "${owner_of[${header%.*}]:-}" ]] || echo "$header"
        done
    done
}

failed=0
for target in "${targets[@]}"; do
    declare -A reported=() seen=()
    mapfile -t queue < <(files_of "$target" | sort -u)
    for ((i = 0; i < ${#queue[@]}; i++)); do
        file=${queue[$i]}
        while read -r header; do
            [[ $header == */* ]] || continue
            library=
            [[ $header == */tests/* ]] || library=$(owner "$header")
            if [[ -z "$library" ]]; then
                if [[ -z "${seen[$header]:-}" && -f "$source_dir/$header" ]]; then
                    seen[$header]=1
                    queue+=("$header")
                fi
                continue
            fi
            [[ "$library" != "$target" ]] || continue
            [[ "${links[$target]:-}" == *" $library "* ]] && continue
            loaded_only "$library" && continue
            [[ -n "${reported[$library]:-}" ]] && continue
            reported[$library]=1
            echo "$target: $file includes $header of $library, which $target does not link" >&2
            failed=1
        done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$source_dir/$file")
    done
    unset reported seen
done

((failed == 0)) || exit 1
echo "links: every target links the libraries whose headers it includes (${#targets[@]} targets)"
