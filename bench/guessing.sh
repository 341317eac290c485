#!/usr/bin/env bash
# Guessing a password from one PC: Kovalt headless with its real pauses and
# --limit-loopback, so that the guesser on 127.0.0.2 and the owner on
# 127.0.0.3 count as two PCs on the LAN (Linux takes any 127.x as a source
# address). Three connections guess wrong passwords for the owner's ID,
# side by side, for ATTACK_SECONDS; the owner logs in from the other
# address before and during it. Then the same guesser on nine connections
# against a server without --limit-loopback, where both addresses are the
# machine itself and nothing is slowed: the rate as it was before the rules.
#
#   bench/guessing.sh
#
# Environment: BUILD_DIR (default build-bench), KOVALT (a Kovalt binary to
# use instead of building one), ATTACK_SECONDS (60), UNSLOWED_SECONDS (10).
set -euo pipefail

. "$(dirname "$0")/common.sh"
build_tools guessing
kovalt=${KOVALT:-$build/bin/Kovalt}

scratch

# serve FOLDER OPTION...: a headless Kovalt in FOLDER on a free port ($port).
serve() {
    local folder=$1
    shift
    mkdir -p "$folder"
    port=$(free_port)
    (cd "$folder" && exec "$kovalt" --headless --port "$port" --no-discovery "$@") >"$folder/server.log" 2>&1 &
    server_pid=$!
    wait_listening "$port" "$server_pid"
}

serve "$work/rules" --limit-loopback
"$build/bin/guessing" --port "$port" --seconds "${ATTACK_SECONDS:-60}"
echo "server log lines: $(wc -l <"$work/rules/server.log"), of which about slowing:"
grep -E '遅らせ' "$work/rules/server.log" || true
kill "$server_pid"
wait "$server_pid" || true

serve "$work/unslowed"
"$build/bin/guessing" --port "$port" --connections 9 --seconds "${UNSLOWED_SECONDS:-10}" \
    --owner-logins 0 --rules 0
