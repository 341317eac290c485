#!/usr/bin/env bash
# The Linux build's headless tests run against Kovalt.exe: raw clients on
# this side, the program under Wine, stopped through QuitWhenInputEnds (Wine
# delivers no console control events between processes). Exits 77, skipped,
# when the Linux build has no server_host_tests.
#
#   tests/wine/HeadlessAgainstWindows.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
. "$repo/scripts/common.sh"
linux_tests=$(realpath -m "$1")/tests/server_host_tests
wine_build_env "$2"
win_build=$wine_build
if [ ! -x "$linux_tests" ]; then
  echo "no $linux_tests: scripts/test runs these after the Linux build"
  exit 77
fi
exe="Z:${win_build//\//\\}\\bin\\Kovalt.exe"
# Kovalt is started without a display, but a program of the prefix may be
# the first to need Wine's desktop, which then keeps the display it was
# given for every later program: the dialog tests' included.
LANCHAT_KOVALT_COMMAND="env DISPLAY=${DISPLAY:-} $repo/scripts/wine-run $win_build/tests/QuitWhenInputEnds.exe $exe" \
  QT_QPA_PLATFORM=offscreen exec "$linux_tests" --gtest_filter='Headless.*' --gtest_brief=1
