#!/usr/bin/env bash
# The Linux build's system calls per delivery, to set beside bench/wine-relay.sh's
# counts: Kovalt --headless under `strace -c -f` while the relay generator
# runs 10 clients at windows W = 1 and 8 (three runs each). strace slows the
# server down: the rates are not the Linux build's, only the calls per
# delivery are.
#
#   bench/linux-calls.sh
#
# Environment: BUILD_DIR (default build-bench), KOVALT (a Kovalt binary to
# use instead of building one), FRAMES (per client and run, 1000),
# SECONDS_CAP (sending time per run, 5).
set -euo pipefail

. "$(dirname "$0")/common.sh"
"$repo/bench/bootstrap"
build_tools relay
kovalt=${KOVALT:-$build/bin/Kovalt}

scratch
# Kovalt, strace's child, stops on SIGINT; strace then writes its table.
stop_server() {
    [ -n "$server_pid" ] || return 0
    kill -INT "$(pgrep -P "$server_pid")" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}
trap 'stop_server; rm -rf "$work"' EXIT
for window in 1 8; do
    port=$(free_port)
    folder=$(mktemp -d -p "$work")
    (cd "$folder" && exec taskset -c 0 strace -c -f -o "$work/strace-$window.txt" "$kovalt" --headless --port "$port") \
        >"$work/server.log" 2>&1 &
    server_pid=$!
    wait_listening "$port" "$server_pid"
    taskset -c 1 "$build/bin/relay" --mode kovalt --port "$port" --clients 10 --frames "${FRAMES:-1000}" \
        --seconds "${SECONDS_CAP:-5}" --windows "$window,$window,$window" >"$work/generator.out"
    stop_server
    awk -v w="$window" '
        FNR == NR && $1 == "result" { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "deliveries") d += kv[2] } next }
        FNR != NR && $NF ~ /^[a-z_0-9]+$/ && $4 ~ /^[0-9]+$/ && $NF != "total" { total += $4; if ($4 / d >= 0.005) line = line sprintf(" %s=%.2f", $NF, $4 / d) }
        END { printf "kovalt W=%s deliveries=%d calls per delivery:%s total=%.2f\n", w, d, line, total / d }
    ' "$work/generator.out" "$work/strace-$window.txt"
done
