#!/usr/bin/env bash
# The headless server's other figures: start-up to listening (empty folder
# and a full "DATE.ini" of 21 accounts), resident memory with 10 logged-in
# clients, and a registration and a login against 20 stored accounts, from
# the connect to the final "ok". Accounts are registered through the
# protocol, so the stored passwords are real Argon2id hashes.
#
#   bench/server-figures.sh
#
# Environment: BUILD_DIR (default build-bench), KOVALT (a Kovalt binary to
# use instead of building one), REPEAT (start-ups per folder, 5; exchanges, 3).
set -euo pipefail

. "$(dirname "$0")/common.sh"
repeat=${REPEAT:-5}
exchanges=$(( repeat < 3 ? repeat : 3 ))

build_tools relay startup_probe
kovalt=${KOVALT:-$build/bin/Kovalt}
relay_gen=$build/bin/relay
probe=$build/bin/startup_probe

scratch

# start_server FOLDER: Kovalt serving FOLDER on a fresh port ($port).
start_server() {
    port=$(free_port)
    (cd "$1" && exec "$kovalt" --headless --port "$port") >>"$1/server.log" 2>&1 &
    server_pid=$!
    wait_listening "$port" "$server_pid"
}

stop_server() {
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

# generator ARGS...: the relay generator against the running server.
generator() {
    "$relay_gen" --mode kovalt --port "$port" --relay-pid "$server_pid" "$@"
}

# Median, lowest and highest of the numbers on standard input.
spread() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.1f ms (%.1f to %.1f, %d runs)", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

# startup FOLDER: start-up times on fresh copies of FOLDER.
startup() {
    local copy probe_port
    for _ in $(seq "$repeat"); do
        copy=$(mktemp -d -p "$work")
        cp -a "$1/." "$copy/"
        probe_port=$(free_port)
        "$probe" "$probe_port" "$copy" "$kovalt" --headless --port "$probe_port" | sed 's/.*ms=//'
    done | spread
}

# exchange_ms ARGS...: connect-to-final-"ok" time of one client.
exchange_ms() {
    generator --setup-only --clients 1 "$@" | awk -F'ms=' '/exchange=/ { print $2 }'
}

empty=$work/empty
twenty=$work/twenty
full=$work/full
mkdir -p "$empty" "$twenty"

echo "registering 20 accounts through the protocol (about a minute) ..."
start_server "$twenty"
generator --setup-only --clients 10 --first-account 0 >/dev/null
generator --setup-only --clients 10 --first-account 10 >/dev/null
stop_server

login_runs=() register_runs=()
for _ in $(seq "$exchanges"); do
    rm -rf "$full" && mkdir -p "$full" && cp -a "$twenty/." "$full/"
    start_server "$full"
    login_runs+=("$(exchange_ms --login --first-account 7)")
    register_runs+=("$(exchange_ms --first-account 20)")
    stop_server
done

start_server "$full"
idle_kib=$(awk '/^VmRSS:/ { print $2 }' "/proc/$server_pid/status")
memory=$(generator --login --clients 10 --first-account 0 --windows 8 --frames 2000 --seconds 2)
stop_server
logged_in_kib=$(awk -F'relay_rss_kib=' '/when=set-up/ { print $2 }' <<<"$memory")
chatted_kib=$(awk -F'relay_rss_kib=' '/when=chatted/ { print $2 }' <<<"$memory")

pauses=2000
extra() { printf '%s\n' "$@" | awk -v p=$pauses '{ print $1 - p }' | spread; }
echo
echo "Kovalt --headless, figures"
echo "  start-up to listening, empty folder:      $(startup "$empty")"
echo "  start-up to listening, 21 accounts:       $(startup "$full")"
echo "  resident memory, listening, no client:    $idle_kib KiB"
echo "  resident memory, 10 clients logged in:    $logged_in_kib KiB"
echo "  resident memory, after 10 clients chatted: $chatted_kib KiB"
echo "  registration, 20 accounts stored:         $(printf '%s\n' "${register_runs[@]}" | spread)"
echo "    beyond the ${pauses} ms of pauses:             $(extra "${register_runs[@]}")"
echo "  login, 20 accounts stored:                $(printf '%s\n' "${login_runs[@]}" | spread)"
echo "    beyond the ${pauses} ms of pauses:             $(extra "${login_runs[@]}")"
