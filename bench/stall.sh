#!/usr/bin/env bash
# The room under churn: Kovalt headless with its real pauses, nine clients
# chatting (one 500-byte frame each every 50 ms) while a tenth connection
# connects and closes, logs in and closes, or registers and closes, phase by
# phase. Prints delivery latency (p50, p99, max) and losses per phase, and
# how long ten connections opened at once waited for their greetings; then
# ten logins at once and the server's peak resident memory over the run.
# Then all of it again on a new server with every connection speaking
# TLS 1.3 (left out, saying so, while Kovalt gives no TLS handshake).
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

# run FOLDER [--tls]: the phases against a new server working in FOLDER;
# fails as the generator fails.
run() {
    local folder=$1 port
    shift
    mkdir -p "$folder"
    port=$(free_port)
    (cd "$folder" && exec taskset -c 0 "$kovalt" --headless --port "$port") >"$folder/server.log" 2>&1 &
    server_pid=$!
    wait_listening "$port" "$server_pid"
    local status=0
    taskset -c 1 "$build/bin/stall" --port "$port" --phase-seconds "${PHASE_SECONDS:-8}" \
        --interval-ms "${INTERVAL_MS:-50}" "$@" || status=$?
    [ $status -ne 0 ] ||
        echo "server_peak_rss_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$server_pid/status") target_kib=81920"
    kill "$server_pid"
    wait "$server_pid" || true
    server_pid=
    return $status
}

run "$work/plain"
echo "encrypted: every connection through TLS 1.3"
if ! run "$work/tls" --tls 2>"$work/tls.err"; then
    grep -q '^stall: tls:' "$work/tls.err" || { cat "$work/tls.err" >&2; exit 1; }
    echo "encrypted phases left out: this Kovalt gave no TLS handshake ($(head -1 "$work/tls.err"))"
fi
