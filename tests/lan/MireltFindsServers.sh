#!/usr/bin/env bash
# The real Mirelt on a virtual display in one network namespace, headless
# Kovalt servers in another, a veth pair between them and nothing beyond:
#  0. no server yet: F3 says none was found;
#  1. one server on port 4567: Mirelt proposes it at start, and 接続 reaches it;
#  2. a second on 4568: F3 lists both, the second line chosen fills the
#     fields, and 接続 reaches that one.
# Screenshots of each step land in OUT. Needs root, xvfb-run, xdotool and
# ImageMagick's import (exits 77, skipped, without).
#
#   tests/lan/MireltFindsServers.sh build/bin out
set -euo pipefail
self=$(realpath "$0")
BIN=$(realpath "${1:-build/bin}")
OUT=$(realpath -m "${2:-lan-shots}")

if [ -n "${3:-}" ]; then
  # On the client's side, under xvfb-run: the search stays inside the pair.
  step=$3
  unset LANCHAT_NO_DISCOVERY
  # The window is looked for on Xvfb's screen, not drawn offscreen.
  unset QT_QPA_PLATFORM
  export XDG_CONFIG_HOME=$OUT/$step/config
  mkdir -p "$OUT/$step"
  # window, focus and keys.
  . "$(dirname "$self")/../../scripts/common.sh"
  shot() { import -window root "$OUT/$step-$1.png"; }
  connects() { # server: waits for its accept line
    for _ in $(seq 50); do grep -q '接続要求を受け取りました。' "$OUT/server-$1.log" && return 0; sleep 0.1; done
    echo "FAIL: server $1 got no connect" >&2
    return 1
  }
  (cd "$OUT/$step" && exec "$BIN/Mirelt" >"$OUT/$step.log" 2>&1) &
  client=$!
  trap 'kill $client 2>/dev/null || true' EXIT
  hint=$(window 新規ユーザー作成)
  sleep 1
  shot start
  focus "$hint"; keys Return
  main=$(window 'Chat クライアントアプリケーション')
  if [ "$step" = none ]; then
    focus "$main"; keys F3
    found=$(window LANのサーバー)
    sleep 0.5
    shot list
    focus "$found"; keys Escape
    exit 0
  elif [ "$step" = proposed ]; then
    shot window
    focus "$main"; keys Return
    connects a
  else
    focus "$main"; keys F3
    found=$(window LANのサーバー)
    sleep 0.5
    shot list
    focus "$found"; keys Down Return
    shot chosen
    focus "$main"; keys Return
    connects b
  fi
  shot connected
  exit 0
fi

srv=lanchat-gs$$
cli=lanchat-gc$$
servers=()
cleanup() {
  kill "${servers[@]}" 2>/dev/null || true
  ip netns delete "$srv" 2>/dev/null || true
  ip netns delete "$cli" 2>/dev/null || true
}
trap cleanup EXIT
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
if ! { ip netns add "$srv" && ip netns add "$cli"; } 2>/dev/null; then
  echo "SKIP: cannot make network namespaces (root and iproute2 needed)"
  exit 77
fi
ip -n "$srv" link add lgs$$ type veth peer name lgc$$ netns "$cli"
ip -n "$srv" addr add 10.214.0.1/24 broadcast + dev lgs$$
ip -n "$cli" addr add 10.214.0.2/24 broadcast + dev lgc$$
ip -n "$srv" link set lgs$$ up
ip -n "$cli" link set lgc$$ up
for ns in "$srv" "$cli"; do ip -n "$ns" link set lo up; done

rm -rf "$OUT"
mkdir -p "$OUT"/{a,b}
server() { # name port
  (cd "$OUT/$1" && exec ip netns exec "$srv" env -u DISPLAY "$BIN/Kovalt" --headless --port "$2" \
    >"$OUT/server-$1.log" 2>&1) &
  servers+=($!)
  for _ in $(seq 50); do grep -q 'LANからの問い合わせに答えます。' "$OUT/server-$1.log" && return; sleep 0.1; done
  echo "FAIL: server $1 does not answer: $(cat "$OUT/server-$1.log")" >&2
  exit 1
}
inside() { ip netns exec "$cli" xvfb-run -a -s '-screen 0 1024x640x24' "$self" "$BIN" "$OUT" "$1"; }
inside none
server a 4567
inside proposed
server b 4568
inside listed
echo "Mirelt proposed the server it found and listed both; screenshots in $OUT"
