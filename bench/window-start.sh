#!/usr/bin/env bash
# Mirelt's start to its main window on screen, with the LAN search at start
# and without it (--no-discovery), REPEAT starts each in turn, on a virtual
# display inside a network namespace with only loopback up: the search's
# broadcasts reach nothing. Prints each way's median, fastest and slowest.
#
#   bench/window-start.sh          (as root, for unshare -n)
#
# Environment: BUILD_DIR (default build-bench), MIRELT (a Mirelt binary to
# use instead of building one), REPEAT (default 10).
set -euo pipefail
self=$(realpath "$0")
repeat=${REPEAT:-10}

case "${1:-}" in
  "")
    . "$(dirname "$self")/common.sh"
    if [ -z "${MIRELT:-}" ]; then
      build_tools Mirelt
      MIRELT=$build/bin/Mirelt
    fi
    MIRELT=$(realpath "$MIRELT") exec unshare -n "$self" --namespace ;;
  --namespace)
    ip link set lo up
    exec xvfb-run -a -s '-screen 0 1024x768x24' "$self" --display ;;
esac

unset LANCHAT_NO_DISCOVERY
mirelt=$MIRELT
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config
# A stored ID: the window comes up without the first-run hint before it.
echo taro >"$tmp/EntryData.txt"

# start_ms [ARGS...]: milliseconds from the start to the visible window.
start_ms() {
  local start=${EPOCHREALTIME/./}
  (cd "$tmp" && exec "$mirelt" "$@" >"$tmp/mirelt.log" 2>&1) &
  local pid=$!
  until xdotool search --onlyvisible --name '^Chat クライアントアプリケーション$' >/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null || [ $(((${EPOCHREALTIME/./} - start) / 1000000)) -ge 10 ]; then
      echo "window-start: no window from Mirelt $*: $(cat "$tmp/mirelt.log")" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 0.005
  done
  echo $(((${EPOCHREALTIME/./} - start) / 1000))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

declare -A times
for _ in $(seq "$repeat"); do
  times[on]+="$(start_ms) "
  times[off]+="$(start_ms --no-discovery) "
done
for way in on off; do
  read -ra sorted <<<"$(tr ' ' '\n' <<<"${times[$way]}" | sed '/^$/d' | sort -n | tr '\n' ' ')"
  printf 'search %-3s median %4d ms  fastest %4d ms  slowest %4d ms  (%d starts)\n' "$way" \
    "${sorted[$((${#sorted[@]} / 2))]}" "${sorted[0]}" "${sorted[-1]}" "${#sorted[@]}"
done
