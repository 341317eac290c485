#!/usr/bin/env bash
# Kovalt.exe under Wine as a command, for the benchmarks that start a server
# by KOVALT: KOVALT=bench/wine/kovalt.sh bench/stall.sh. KOVALT_EXE names the
# .exe (default build-windows/bin/Kovalt.exe, which scripts/build-windows
# makes).
repo=$(cd "$(dirname "$0")/../.." && pwd)
exec "$repo/scripts/wine-run" "${KOVALT_EXE:-$repo/build-windows/bin/Kovalt.exe}" "$@"
