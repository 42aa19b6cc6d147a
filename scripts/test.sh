#!/usr/bin/env bash
# Builds and runs every test: format check, the debug build, the sanitizer
# build, a short run of each fuzz target over its seeds, the optimised build
# as the package builds it, the package itself, and the benchmarks' check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build test package bench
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
# Every target links the libraries whose headers it includes.
scripts/check_links.sh build/dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== translations"
# Every entry of every .ts file finished, none left from a text that is gone.
translations/check_translations.sh build/dev

echo "== sanitizer build and tests"
cmake --preset asan -DTABULON_WERROR=ON >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== fuzz smoke"
cmake --preset fuzz >/dev/null
scripts/check_links.sh build/fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --test-dir build/fuzz -j "$jobs" --output-on-failure

echo "== release build with Debian's build flags and unit tests"
# As the package is built (scripts/package.sh), with warnings as errors; the
# unit tests run on optimised code, where the evaluation plan's steps end in
# jumps. The window tests ran in the debug build.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
ldflags=$(flags LDFLAGS)
cmake --preset release-check -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset release-check -j "$jobs"
ctest --preset release-check -j "$jobs"

echo "== Debian package: lintian, install, run, removal"
scripts/package.sh --check

echo "== benchmarks build; the engines agree"
cmake --preset bench >/dev/null
scripts/check_links.sh build/bench
cmake --build --preset bench -j "$jobs"
build/bench/bench/parser_bench --check
