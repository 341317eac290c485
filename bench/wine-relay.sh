#!/usr/bin/env bash
# Relay under Wine: Kovalt.exe against a plain broadcast relay on WSAPoll
# (bench/wine/PollRelay.cpp), both built with the call counter
# (-DLANCHAT_COUNT_CALLS=ON, in build-windows-bench/), driven by the relay
# generator on this side with 10 clients at windows W = 1 and 8. The server
# runs on core 0, the generator on core 1, Wine's server on core 2. Prints a
# row per run (deliveries/s, lost, p99) and, per server and window, the
# Winsock and message calls per delivery over its three runs.
#
#   scripts/build-windows   # once: the Wine prefix
#   bench/wine-relay.sh
#
# Environment: BUILD_DIR (the generator's build, default build-bench),
# WIN_BUILD (default build-windows-bench), KOVALT_EXE (a Kovalt.exe to use
# instead of WIN_BUILD's), CLIENTS (10), FRAMES (per client and run, 1000),
# SECONDS_CAP (sending time per run, 5), REPEAT (runs per window, 3).
set -euo pipefail

. "$(dirname "$0")/common.sh"
win_build=$(realpath -m "${WIN_BUILD:-$repo/build-windows-bench}")
clients=${CLIENTS:-10}
frames=${FRAMES:-1000}
seconds_cap=${SECONDS_CAP:-5}
repeat=${REPEAT:-3}
wine_run=$repo/scripts/wine-run

KOVALT=none build_tools relay
if [ ! -f "$win_build/build.ninja" ]; then
    cmake -S "$repo" -B "$win_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DLANCHAT_PLATFORM=win32 -DLANCHAT_COUNT_CALLS=ON >/dev/null
fi
cmake --build "$win_build" --target Kovalt poll_relay QuitWhenInputEnds -j4 >/dev/null
kovalt_exe=$(realpath -m "${KOVALT_EXE:-$win_build/bin/Kovalt.exe}")
relay_gen=$build/bin/relay

scratch
# Kovalt.exe runs under QuitWhenInputEnds, whose input is $ctl: a script
# that fails on the way tells it to end Kovalt.exe at once.
ctl=
trap '[ -z "$ctl" ] || echo kill >&"$ctl"; [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"' EXIT
# Wine's server, started once for every program of the run.
taskset -c 2 "$wine_run" cmd /c exit

# A path as the Windows programs see it.
windows_path() { echo "Z:${1//\//\\}"; }

# measure NAME W: one server, REPEAT runs at window W; prints its rows and
# the call counts per delivery.
measure() {
    local name=$1 window=$2 port folder windows
    port=$(free_port)
    folder=$(mktemp -d -p "$work")
    windows=$(for _ in $(seq "$repeat"); do printf '%s,' "$window"; done)
    export LANCHAT_CALL_COUNTS=$folder/calls.txt
    if [ "$name" = kovalt ]; then
        # Stopped by closing its input: QuitWhenInputEnds posts WM_QUIT, and
        # the counts are written as Kovalt.exe ends.
        exec {ctl}> >(cd "$folder" && exec taskset -c 0 "$wine_run" "$win_build/tests/QuitWhenInputEnds.exe" \
            "$(windows_path "$kovalt_exe")" --headless --port "$port" >"$folder/server.log" 2>&1)
        server_pid=$!
        mode=kovalt
    else
        taskset -c 0 "$wine_run" "$win_build/bin/poll_relay.exe" "$port" >"$folder/server.log" 2>&1 &
        server_pid=$!
        mode=raw
    fi
    wait_listening "$port" "$server_pid"
    taskset -c 1 "$relay_gen" --mode "$mode" --port "$port" --clients "$clients" --frames "$frames" \
        --seconds "$seconds_cap" --windows "${windows%,}" >"$folder/generator.out" \
        || { cat "$folder/generator.out" "$folder/server.log" >&2; exit 1; }
    if [ -n "$ctl" ]; then
        exec {ctl}>&-
        ctl=
    fi
    for _ in $(seq 200); do [ -s "$folder/calls.txt" ] && break; sleep 0.05; done
    wait "$server_pid" 2>/dev/null || true
    server_pid=
    awk -v name="$name" '
        $1 == "result" {
            for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
            printf "%-10s W=%-2s deliveries/s=%-7s lost=%-4s p50_ms=%-7.1f p99_ms=%.1f\n", name, v["window"],
                v["rate"], v["lost"], v["p50_us"] / 1000, v["p99_us"] / 1000
            deliveries += v["deliveries"]
        }
        $1 == "calls" {
            line = sprintf("%-10s W=%-2s calls per delivery:", name, w)
            for (i = 2; i <= NF; i++) {
                split($i, kv, "=")
                if (kv[2] > 0) line = line sprintf(" %s=%.2f", kv[1], kv[2] / deliveries)
            }
            print line
        }
        { w = v["window"] }' "$folder/generator.out" "$folder/calls.txt"
}

for window in 1 8; do
    for name in poll_relay kovalt; do
        measure "$name" "$window"
    done
done
