#!/usr/bin/env bash
# Kovalt.exe under Wine as a command, for the benchmarks that start a server
# by KOVALT: KOVALT=bench/wine/kovalt.sh bench/stall.sh. KOVALT_EXE names the
# .exe (default build-windows-bench/bin/Kovalt.exe, see bench/wine-relay.sh).
repo=$(cd "$(dirname "$0")/../.." && pwd)
exec "$repo/scripts/wine-run" "${KOVALT_EXE:-$repo/build-windows-bench/bin/Kovalt.exe}" "$@"
