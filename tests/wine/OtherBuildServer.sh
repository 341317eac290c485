#!/usr/bin/env bash
# The other way: the Windows client's TLS connection against the Linux
# build's Kovalt, started here headless in a folder of its own on a free
# loopback port, with the fingerprint it prints for that folder. Exits 77,
# skipped, when the Linux build has no Kovalt.
#
#   tests/wine/OtherBuildServer.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$repo/scripts/common.sh"
kovalt=$(realpath -m "$1")/bin/Kovalt
wine_build_env "$2"
win_build=$wine_build
if [ ! -x "$kovalt" ]; then
  echo "no $kovalt: scripts/test runs this after the Linux build"
  exit 77
fi
folder=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || { kill "$pid" 2>/dev/null; wait "$pid"; } || true; rm -rf "$folder"' EXIT
port=$(free_port)
fingerprint=$(cd "$folder" && "$kovalt" --fingerprint)
(cd "$folder" && exec "$kovalt" --headless --port "$port" --no-discovery) >"$folder/out.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  ! grep -q '接続を待っています。' "$folder/out.log" || break
  sleep 0.2
done
LANCHAT_OTHER_KOVALT_PORT=$port LANCHAT_OTHER_KOVALT_FINGERPRINT=$fingerprint \
  "$repo/scripts/wine-run" "$win_build/tests/other_build_server_tests.exe" --gtest_brief=1
