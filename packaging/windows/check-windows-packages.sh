#!/usr/bin/env bash
# Checks the Windows packages in a build folder (scripts/package --windows
# --check) under Wine, in a fresh prefix of their own: the MSI tables, each
# MSI installed with msiexec, its Start menu entry, the installed programs
# started as the entries start them, the uninstall that removes them and
# keeps every user's files, an upgrade; then the zip's programs started from
# a folder of their own, where they keep their files. Ends at the first
# failure.
#
#   packaging/windows/check-windows-packages.sh [BUILD]   # BUILD defaults to build-windows
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build-windows}")
# Mirelt needs a display; a virtual one keeps its window off the desktop.
if [ -z "${LANCHAT_WINE_DISPLAY:-}" ]; then
  LANCHAT_WINE_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build"
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
msi_version=$version
[[ $version == *.*.* ]] || msi_version=$version.0
check=$build/package-check
# Wine as scripts/wine-run runs it, with a Japanese locale of the check's own.
export WINEPREFIX=$check/prefix LOCPATH=$check/locale WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winedbg.exe=d;winemenubuilder.exe=d"
wine_run=$here/../../scripts/wine-run
wine_run() { "$wine_run" "$@"; }

fail() { echo "check-windows-packages: FAIL: $*" >&2; exit 1; }
pass() { echo "check-windows-packages: ok: $*"; }

# Waits up to 30 s for a command to succeed.
wait_until() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}

pids=()
stop_wine() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
trap stop_wine EXIT

# A program of the prefix started in the background, in a Unix folder.
start_in() {
  local folder=$1
  shift
  (cd "$folder" && exec "$wine_run" "$@" </dev/null >>"$check/programs.log" 2>&1) &
  pids+=($!)
}
stop_last() {
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The headless Kovalt serves a registration there: greeted after a second,
# each step answered.
serve_registration() {
  local folder=$1 id=$2 port
  shift 2
  port=$(free_port)
  start_in "$folder" "$@" --headless --port "$port"
  python3 "$here/chat_probe.py" "$port" "$id" pw1 >"$check/probe.log" 2>&1 ||
    { cat "$check/probe.log" >&2; fail "Kovalt in $folder did not serve a registration"; }
  sed 's/^/  /' "$check/probe.log"
  stop_last
}

mirelt_window() { xdotool search --name 'クライアントアプリケーション' >/dev/null; }

# Mirelt started there shows its main window; none was open before.
mirelt_starts() {
  local folder=$1
  shift
  ! mirelt_window || fail "a Mirelt window is open already"
  start_in "$folder" Mirelt.exe "$@"
  wait_until mirelt_window || fail "Mirelt in $folder showed no window"
  stop_last
  wait_until eval '! mirelt_window' || fail "Mirelt's window outlived it"
}

msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }

wxi_define() { sed -n "s/.*<?define $2 = \"\(.*\)\" ?>.*/\1/p" "$here/$1.wxi"; }

check_tables() {
  local program=$1 msi=$2
  [ "$(msi_property "$msi" ALLUSERS)" = 1 ] || fail "$msi is not per machine"
  [ "$(msi_property "$msi" ProductVersion)" = "$msi_version" ] || fail "$msi has not version $msi_version"
  [ "$(msi_property "$msi" UpgradeCode)" = "{$(wxi_define "$program" UpgradeCode)}" ] ||
    fail "$msi has not the upgrade code of $program.wxi"
  [ "$(msi_property "$msi" Manufacturer)" = "LAN チャット開発チーム" ] || fail "$msi has no publisher"
  msiinfo export "$msi" Shortcut | tr -d '\r' | grep -qF "$(wxi_define "$program" Description)" ||
    fail "$msi lost the entry's Japanese description"
  pass "$(basename "$msi"): per machine, version $version, fixed upgrade code, publisher, description"
}

make_prefix() {
  rm -rf "$check"
  mkdir -p "$LOCPATH" "$WINEPREFIX"
  localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8"
  # The first process's output must not be a pipe: Wine's services would
  # inherit it and hold it open, as long as the persistent server lives.
  wineserver -p
  LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wineboot -i </dev/null >"$check/wineboot.log" 2>&1
  appdata=$(winepath -u "$(wine_run cmd /c echo %APPDATA% | tr -d '\r')")
  drive_c=$WINEPREFIX/drive_c
}

# Where the entry went: Windows puts a per-machine entry in the all-users
# Start menu, Wine's msiexec in the user's.
start_menu_entry() {
  local found=()
  for programs in "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
                  "$appdata/Microsoft/Windows/Start Menu/Programs"; do
    [ ! -f "$programs/$1.lnk" ] || found+=("$programs/$1.lnk")
  done
  [ ${#found[@]} -le 1 ] || fail "$1.lnk is in two Start menus"
  printf '%s' "${found[@]}"
}

check_entry() {
  local program=$1 lnk fields folder="C:\\Program Files\\$1"
  lnk=$(start_menu_entry "$program")
  [ -n "$lnk" ] || fail "no Start menu entry $program.lnk"
  fields=$(python3 "$here/shell_link.py" "$lnk")
  sed 's/^/  /' <<<"$fields"
  grep -qxF "target=$folder\\$program.exe" <<<"$fields" || fail "$program.lnk: wrong target"
  grep -qxF "arguments=--user-data" <<<"$fields" || fail "$program.lnk: not started with --user-data"
  local working
  working=$(sed -n 's/^working_dir=//p' <<<"$fields")
  [ "${working%\\}" = "$folder" ] || fail "$program.lnk: wrong working folder"
  grep -qxF "description=$(wxi_define "$program" Description)" <<<"$fields" ||
    fail "$program.lnk: wrong description"
  local icon
  icon=$(sed -n 's/^icon=//p' <<<"$fields")
  [ -f "$(winepath -u "$icon")" ] || fail "$program.lnk: its icon $icon is missing"
  pass "$program.lnk: target, --user-data, working folder, Japanese description, icon"
}

# Whether the MSI's product is in the machine's list of installed programs.
registered() {
  local key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(msi_property "$1" ProductCode)"
  wine_run reg query "$key" /v DisplayVersion </dev/null 2>/dev/null | tr -d '\r' |
    grep -q "$(msi_property "$1" ProductVersion)"
}

msiexec_install() {
  wine_run msiexec /i "$(winepath -w "$1")" /qn </dev/null >>"$check/msiexec.log" 2>&1
}

install_msi() {
  local program=$1 msi=$2
  msiexec_install "$msi" || fail "msiexec /i $(basename "$msi") failed"
  [ -f "$drive_c/Program Files/$program/$program.exe" ] || fail "$program.exe not installed"
  registered "$msi" || fail "$program is not registered for the whole machine"
  pass "msiexec /i $(basename "$msi") /qn: Program Files\\$program\\$program.exe, registered per machine"
}

uninstall_msi() {
  local program=$1 msi=$2
  wine_run msiexec /x "$(winepath -w "$msi")" /qn </dev/null >>"$check/msiexec.log" 2>&1 ||
    fail "msiexec /x $(basename "$msi") failed"
  [ ! -e "$drive_c/Program Files/$program" ] || fail "Program Files\\$program left behind"
  [ -z "$(start_menu_entry "$program")" ] || fail "$program.lnk left behind"
  pass "msiexec /x $(basename "$msi") /qn: program, folder and entry gone"
}

check_installed() {
  local kovalt=$build/kovalt-$version-x64.msi mirelt=$build/mirelt-$version-x64.msi
  check_tables Kovalt "$kovalt"
  check_tables Mirelt "$mirelt"
  install_msi Kovalt "$kovalt"
  install_msi Mirelt "$mirelt"
  check_entry Kovalt
  check_entry Mirelt

  # As the entries start them: in their folder, with --user-data.
  serve_registration "$drive_c/Program Files/Kovalt" taro Kovalt.exe --user-data
  grep -q taro "$appdata/Kovalt/DATE.ini" || fail "Kovalt --user-data kept no account in %APPDATA%\\Kovalt"
  pass "installed Kovalt.exe --user-data --headless: serves, keeps its files in %APPDATA%\\Kovalt"
  mirelt_starts "$drive_c/Program Files/Mirelt" --user-data
  [ -d "$appdata/Mirelt" ] || fail "Mirelt --user-data made no %APPDATA%\\Mirelt"
  # What a registration leaves there, so that the uninstall has a file to keep.
  printf 'taro' >"$appdata/Mirelt/EntryData.txt"
  pass "installed Mirelt.exe --user-data: its window, %APPDATA%\\Mirelt made"

  uninstall_msi Kovalt "$kovalt"
  uninstall_msi Mirelt "$mirelt"
  [ -f "$appdata/Kovalt/DATE.ini" ] && [ -f "$appdata/Mirelt/EntryData.txt" ] ||
    fail "the uninstall removed user data"
  pass "the user data in %APPDATA%\\Kovalt and %APPDATA%\\Mirelt stays"
}

# A newer Kovalt's MSI, made from this one's files, replaces it; this one
# then refuses to go over the newer.
check_upgrade() {
  local msi=$build/kovalt-$version-x64.msi newer=$check/kovalt-newer-x64.msi
  "$here/make-msi.sh" Kovalt "$(msiinfo suminfo "$msi" | sed -n 's/^Author: //p')" \
    "${msi_version%.*}.$((${msi_version##*.} + 1))" "$(msi_property "$msi" Manufacturer)" \
    "$build/bin/Kovalt.exe" "$build/resources/win32/Kovalt.ico" "$newer"
  install_msi Kovalt "$msi"
  install_msi Kovalt "$newer"
  ! registered "$msi" || fail "the newer Kovalt left the older one installed"
  ! msiexec_install "$msi" || fail "the older Kovalt installed over the newer"
  registered "$newer" || fail "the older Kovalt's attempt removed the newer"
  uninstall_msi Kovalt "$newer"
  pass "a newer Kovalt replaces $(basename "$msi"), which then refuses to go over it"
}

check_readme() {
  local readme=$1
  [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no UTF-8 BOM"
  [ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.txt has lines without CRLF"
  iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "README.txt is not UTF-8"
  grep -q ファイアウォール "$readme" || fail "README.txt says nothing of the firewall"
}

check_zip() {
  local zip=$build/kovalt-mirelt-$version-windows-x64.zip
  # A folder such as a USB stick's, its name not ASCII.
  local folder="$check/USB メモリ/チャット"
  mkdir -p "$folder"
  (cd "$folder" && cmake -E tar xf "$zip")
  [ "$(cd "$folder" && ls | sort | tr '\n' ' ')" = "Kovalt.exe Mirelt.exe README.txt " ] ||
    fail "the zip holds $(ls "$folder")"
  check_readme "$folder/README.txt"
  pass "$(basename "$zip"): Kovalt.exe, Mirelt.exe, README.txt (UTF-8 with BOM, CRLF)"

  serve_registration "$folder" hanako Kovalt.exe
  grep -q hanako "$folder/DATE.ini" || fail "the zip's Kovalt kept no account in its folder"
  ! grep -q hanako "$appdata/Kovalt/DATE.ini" || fail "the zip's Kovalt wrote into %APPDATA%"
  pass "the zip's Kovalt.exe --headless in its folder: serves, keeps its files there"
  mirelt_starts "$folder"
  pass "the zip's Mirelt.exe starts in its folder"
}

make_prefix
check_installed
check_upgrade
check_zip
echo "check-windows-packages: all checks passed"
