#!/usr/bin/env bash
# Builds and runs every test: format check, the debug build, the sanitizer
# build, and a short run of each fuzz target over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build test
jobs=$(nproc)

echo "== format"
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror

echo "== shellcheck"
# Every tracked shell script: the *.sh files, and the others whose first
# line starts a shell.
shell_scripts() {
    git ls-files '*.sh'
    git grep -lIE '^#!' -- ':!*.sh' | while read -r file; do
        head -n1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh( |$)' && echo "$file"
    done
}
mapfile -t scripts < <(shell_scripts | sort -u)
shellcheck -x -P SCRIPTDIR "${scripts[@]}"

echo "== debug build and tests"
cmake --preset dev -DTABULON_WERROR=ON >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== translations"
# Every entry of every .ts file finished, none left from a text that is gone.
# Reported, not yet enforced, while the files catch up with new texts.
translations/check_translations.sh build/dev || echo "translations: not complete (not enforced yet)"

echo "== sanitizer build and tests"
cmake --preset asan -DTABULON_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== fuzz smoke"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --test-dir build/fuzz -j "$jobs" --output-on-failure
