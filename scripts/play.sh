#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (extra arguments go to orvel).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target orvel
exec ./build/dev/orvel "$@"
