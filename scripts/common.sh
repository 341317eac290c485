# Sourced by the scripts (and the benchmarks, tests and package checks that
# drive the programs): loopback ports, the xdotool steps that drive a window
# as a user would, and Wine as the Windows build's tests run it, with the
# prefix they run in.

# A port nothing on this machine listens on or talks through.
free_port() {
  local port
  while :; do
    port=$((40000 + RANDOM % 20000))
    ss -Htan "( sport = :$port or dport = :$port )" | grep -q . || { echo "$port"; return; }
  done
}

# Windows by their exact title; a window that never shows fails the step
# rather than holding the script.
window() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | tail -1; }
focus() { xdotool windowraise "$1"; xdotool windowfocus --sync "$1"; sleep 0.4; }
keys() { xdotool key --delay 80 "$@"; sleep 0.5; }
type_text() { xdotool type --delay 50 "$1"; sleep 0.3; }
# shot WINDOW NAME: WINDOW raised and photographed into $out/NAME.png.
shot() { xdotool windowraise "$1"; sleep 0.6; import -window "$1" "$out/$2.png"; }

# wine_env PREFIX: Wine as every Windows program here runs. With Wine's
# debugger on, a crashed program can exit 0; mscoree and mshtml would offer
# to download Mono and Gecko; winemenubuilder would write menu entries into
# the user's home. Wine's sockets are this machine's: Mirelt.exe's search of
# the LAN at start stays off, so that no broadcast leaves it.
wine_env() {
  export WINEPREFIX=$1
  export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winedbg.exe=d;winemenubuilder.exe=d"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export LANCHAT_NO_DISCOVERY=1
}

# wine_locale FOLDER: the Japanese locale Wine takes code page 932 from,
# generated there, the system's left as it is.
wine_locale() {
  rm -rf "$1"
  mkdir -p "$1"
  localedef -i ja_JP -f UTF-8 "$1/ja_JP.UTF-8"
}

# wine_boot LOCALE LOG: a new prefix in $WINEPREFIX under a persistent
# server. The first process's output must not be a pipe: Wine's services
# inherit it and hold it open as long as the server lives.
wine_boot() {
  wineserver -p
  LOCPATH=$1 LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wineboot -i </dev/null >"$2" 2>&1
}

# The Windows build's prefix, $wine_build/wineprefix, as its tests run in
# it (wine_build_env BUILD first): made fresh each run, since a prefix
# caches its font list, with the locale beside it.
wine_build_env() {
  wine_build=$(realpath -m "$1")
  wine_env "$wine_build/wineprefix"
}

# Wine looks for fonts-wine's fonts in a folder it does not search; the
# prefix's own Fonts folder it does. IPA P Gothic, metric-compatible with
# the dialogs' "ＭＳ Ｐゴシック", draws them. Created by this user, the
# prefix also passes Wine's owner check (as root too), whoever made the last
# one.
setup_prefix() {
  # A server a killed run left would otherwise live on, persistent.
  [ ! -d "$WINEPREFIX" ] || stop_wine
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* /usr/share/fonts/opentype/ipafont-gothic/ipag{,p}.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
  # A persistent server keeps Wine's services up between test processes
  # (0.4 s each instead of 3 to 5).
  wine_boot "$wine_build/locale" "$wine_build/wineboot.log"
  # The registry wineboot made is only in the server's memory until the
  # server ends: one that went early would leave the next a bare registry,
  # without the CryptoAPI providers OpenSSL seeds its random numbers from
  # (no key for Kovalt.exe, no TLS). Ending it writes the registry to disk.
  stop_wine
  start_wine
}
# A persistent server, Wine's services started with no pipe to hold.
start_wine() {
  wineserver -p
  LOCPATH=$wine_build/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 \
    wine cmd /c exit </dev/null >>"$wine_build/wineboot.log" 2>&1
}
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w
}
