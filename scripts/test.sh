#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh            the optimised build (build/dev)
#   scripts/test.sh --asan     the same suite under AddressSanitizer + UBSan (build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=dev
[ "${1:-}" = "--asan" ] && preset=asan
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
