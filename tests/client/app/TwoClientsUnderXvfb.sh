#!/usr/bin/env bash
# The two programs together on a virtual display, driven by keys as a user
# would: Kovalt headless; client A registers "taro"; client B registers
# "hanako", leaves with 終了 and comes back to log in with the remembered ID;
# then A and B each send a line. Screenshots of every step land in OUT.
#
#   xvfb-run -a -s '-screen 0 1280x800x24' tests/client/app/TwoClientsUnderXvfb.sh build/bin out
#
# Needs xdotool and imagemagick (scripts/bootstrap installs both).
set -euo pipefail
BIN=$(realpath "${1:-build/bin}")
OUT=$(realpath -m "${2:-xvfb-run}")
PORT=${PORT:-3000}
rm -rf "$OUT"
mkdir -p "$OUT"/{server,a,b}
# The clients' settings stay here, apart from the user's own.
export XDG_CONFIG_HOME=$OUT/config
# The clients search no LAN: nothing may leave this machine.
export LANCHAT_NO_DISCOVERY=1

(cd "$OUT/server" && exec "$BIN/Kovalt" --headless --port "$PORT" >"$OUT/server.log" 2>&1) &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 1

window() { xdotool search --sync --onlyvisible --name "^$1\$" | tail -1; }
main_window() { xdotool search --all --sync --onlyvisible --pid "$1" --name "クライアント" | head -1; }
focus() { xdotool windowfocus --sync "$1"; sleep 0.3; }
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 60 "$1"; sleep 0.3; }
shot() { xdotool windowraise "$1"; sleep 0.3; import -window "$1" "$OUT/$2.png"; }
start_client() { (cd "$OUT/$1" && exec "$BIN/Mirelt" >"$OUT/$1.log" 2>&1) & echo $!; }

# Enter presses 接続, the default button; the greeting opens the dialog.
register() { # client-pid x id password screenshot
    focus "$(window 新規ユーザー作成)"
    keys Return
    local main; main=$(main_window "$1")
    xdotool windowmove "$main" "$2" 0
    focus "$main"
    keys Return
    focus "$(window 新規ユーザー登録)"
    type_text "$3"; keys Tab; type_text "$4"; keys Return
    sleep 2
    shot "$main" "$5"
    echo "$main"
}

# From the address field: port, 接続, 保存, 終了, then the message input.
say() { # main-window text
    focus "$1"
    keys Tab Tab Tab Tab Tab
    type_text "$2"; keys Return
    sleep 1.5
}

a=$(start_client a)
main_a=$(register "$a" 0 taro pw1 a-registered)

b=$(start_client b)
main_b=$(register "$b" 600 hanako pw2 b-registered)
focus "$main_b"
keys Tab Tab Tab Tab Return
box=$(window プログラム終了)
shot "$box" b-exit
focus "$box"
keys Return
while kill -0 "$b" 2>/dev/null; do sleep 0.2; done

b=$(start_client b)
main_b=$(main_window "$b")
xdotool windowmove "$main_b" 600 0
focus "$main_b"
keys Return
login=$(window ユーザー認証)
shot "$login" b-login
focus "$login"
keys Tab; type_text pw2; keys Return
sleep 2

say "$main_a" "hello from taro"
say "$main_b" "hi taro, hanako here"
shot "$main_a" a-chat
shot "$main_b" b-chat
import -window root "$OUT/screen.png"

kill "$a" "$b"
kill -TERM "$server"
wait "$server" || true
echo "server log:"
cat "$OUT/server.log"
