#!/usr/bin/env bash
# The popup benchmark: builds the Windows program's units and runs the
# benchmark under Wine in its own X server and the build's Wine prefix.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows --target popup_bench >/dev/null
start_xvfb
trap '"$wine_run" --stop; stop_xvfb' EXIT
"$wine_run" --prepare
"$wine_run" build/windows/bench/popup_bench.exe | tr -d '\r'
echo
"$wine_run" build/windows/bench/popup_bench.exe 144 | tr -d '\r'
