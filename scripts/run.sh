#!/usr/bin/env bash
# Builds Tabulon (optimised) and starts it. Extra arguments go to tabulon.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release --target tabulon -j "$(nproc)"
exec build/release/app/tabulon "$@"
