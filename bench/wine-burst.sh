#!/usr/bin/env bash
# Mirelt's window under Wine taking a burst (bench/wine/BurstBench.cpp): a
# peer on 127.0.0.1 writes 2 000 chat frames at once, timed until the last
# line is shown and painted, with 1 000 and 10 000 lines already shown; as
# build/bench/conversation_bench measures the Linux build. Runs on a virtual
# display.
#
#   scripts/build-windows   # once: the Wine prefix
#   bench/wine-burst.sh
#
# Environment: WIN_BUILD (default build-windows-bench, configured as
# bench/wine-relay.sh does when missing).
set -euo pipefail

. "$(dirname "$0")/common.sh"
win_build=$(realpath -m "${WIN_BUILD:-$repo/build-windows-bench}")
if [ ! -f "$win_build/build.ninja" ]; then
    cmake -S "$repo" -B "$win_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DLANCHAT_PLATFORM=win32 -DLANCHAT_COUNT_CALLS=ON >/dev/null
fi
cmake --build "$win_build" --target burst_bench -j4 >/dev/null
# Wine's server keeps the display its first program found: one still up
# from a program run without this display is waited out (at most 30 s
# after its last program, see scripts/wine-run).
WINEPREFIX=${WINEPREFIX:-$repo/build-windows/wineprefix} wineserver -w
xvfb-run -a -s '-screen 0 1024x768x24' "$repo/scripts/wine-run" "$win_build/bin/burst_bench.exe"
