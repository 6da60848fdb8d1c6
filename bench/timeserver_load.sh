#!/usr/bin/env bash
# The time server's CPU and memory at 1,000 requests per second for 30 s on loopback.
#   bash bench/timeserver_load.sh [--rate N] [--seconds S] [--clients C]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench --target orvel-timeserver timeserver_load >/dev/null
exec build/bench/timeserver_load build/bench/orvel-timeserver "$@"
