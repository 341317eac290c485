#!/usr/bin/env bash
# The room under churn: Kovalt headless with its real pauses, nine clients
# chatting (one 500-byte frame each every 50 ms) while a tenth connection
# connects and closes, logs in and closes, or registers and closes, phase by
# phase. Prints delivery latency (p50, p99, max) and losses per phase, and
# how long ten connections opened at once waited for their greetings; then
# ten logins at once and the server's peak resident memory over the run.
#
#   bench/stall.sh
#
# Environment: BUILD_DIR (default build-bench), KOVALT (a Kovalt binary to
# use instead of building one), PHASE_SECONDS (8), INTERVAL_MS (50).
set -euo pipefail

. "$(dirname "$0")/common.sh"
build_tools stall
kovalt=${KOVALT:-$build/bin/Kovalt}

scratch

port=$(free_port)
(cd "$work" && exec taskset -c 0 "$kovalt" --headless --port "$port") >"$work/server.log" 2>&1 &
server_pid=$!
wait_listening "$port" "$server_pid"
taskset -c 1 "$build/bin/stall" --port "$port" --phase-seconds "${PHASE_SECONDS:-8}" \
    --interval-ms "${INTERVAL_MS:-50}"
echo "server_peak_rss_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$server_pid/status") target_kib=81920"
