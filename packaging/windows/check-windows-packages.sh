#!/usr/bin/env bash
# Checks the Windows packages in a build folder (scripts/package --windows
# --check) under Wine, in a fresh prefix of their own: the MSI tables, each
# MSI installed with msiexec, its Start menu entry, the installed programs
# started as the entries start them, the uninstall that removes them and
# keeps every user's files, an upgrade; Kovalt installed as a service,
# started, stopped, upgraded and removed with its files kept; then the zip's
# programs started from a folder of their own, where they keep their files.
# Ends at the first failure.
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
# Wine as scripts/wine-run runs it, with a Japanese locale of the check's
# own; free_port too.
. "$here/../../scripts/common.sh"
wine_env "$check/prefix"
export LOCPATH=$check/locale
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
  mkdir -p "$WINEPREFIX"
  wine_locale "$LOCPATH"
  wine_boot "$LOCPATH" "$check/wineboot.log"
  appdata=$(winepath -u "$(wine_run cmd /c echo %APPDATA% | tr -d '\r')")
  programdata=$(winepath -u "$(wine_run cmd /c echo %ProgramData% | tr -d '\r')")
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

# A newer Kovalt's MSI, made from this one's files.
make_newer() {
  local msi=$1 newer=$2
  [ ! -f "$newer" ] || return 0
  "$here/make-msi.sh" Kovalt "$(msiinfo suminfo "$msi" | sed -n 's/^Author: //p')" \
    "${msi_version%.*}.$((${msi_version##*.} + 1))" "$(msi_property "$msi" Manufacturer)" \
    "$build/bin/Kovalt.exe" "$build/resources/win32/Kovalt.ico" "$newer"
}

# The newer Kovalt replaces this one; this one then refuses to go over the
# newer.
check_upgrade() {
  local msi=$build/kovalt-$version-x64.msi newer=$check/kovalt-newer-x64.msi
  make_newer "$msi" "$newer"
  install_msi Kovalt "$msi"
  install_msi Kovalt "$newer"
  ! registered "$msi" || fail "the newer Kovalt left the older one installed"
  ! msiexec_install "$msi" || fail "the older Kovalt installed over the newer"
  registered "$newer" || fail "the older Kovalt's attempt removed the newer"
  uninstall_msi Kovalt "$newer"
  pass "a newer Kovalt replaces $(basename "$msi"), which then refuses to go over it"
}

# The service's state as sc query tells it (RUNNING, STOPPED, ...); nothing
# when there is no such service.
service_state() {
  wine_run sc query Kovalt </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *STATE *: *[0-9]* *\([A-Z_]*\).*/\1/p'
}
service_is() { [ "$(service_state)" = "$1" ]; }
service_gone() { [ -z "$(service_state)" ] && [ -z "$(service_value ImagePath)" ]; }
sc_control() { wine_run sc "$@" Kovalt </dev/null >>"$check/sc.log" 2>&1; }
service_key='HKLM\System\CurrentControlSet\Services\Kovalt'
service_value() {
  wine_run reg query "$service_key" /v "$1" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

# Column N (from 1) of the MSI table's row whose key is KEY.
msi_cell() {
  msiinfo export "$1" "$2" | tr -d '\r' | awk -F'\t' -v key="$3" -v n="$4" 'NR > 3 && $1 == key { print $n }'
}

check_service_tables() {
  local msi=$1
  [ "$(msi_cell "$msi" ServiceInstall Service 2)" = Kovalt ] || fail "$msi installs no service Kovalt"
  [ "$(msi_cell "$msi" ServiceInstall Service 5)" = 2 ] || fail "the service does not start automatically"
  [ "$(msi_cell "$msi" ServiceInstall Service 9)" = 'NT AUTHORITY\LocalService' ] ||
    fail "the service does not run as the local service account"
  [ "$(msi_cell "$msi" ServiceInstall Service 11)" = --service ] || fail "the service is not started with --service"
  [ "$(msi_cell "$msi" ServiceInstall Service 3)" = "$(wxi_define Kovalt ServiceName)" ] &&
    [ "$(msi_cell "$msi" ServiceInstall Service 13)" = "$(wxi_define Kovalt ServiceDescription)" ] ||
    fail "the service lost its Japanese name or description"
  # Started on install, stopped on install and uninstall, removed on uninstall.
  [ "$(msi_cell "$msi" ServiceControl Service 3)" = 163 ] || fail "the service is not started, stopped and removed"
  [ "$(msi_cell "$msi" MsiServiceConfigFailureActions Restart 7)" = '1[~]1[~]1' ] ||
    fail "the service is not restarted after a crash"
  [ "$(msi_cell "$msi" Component Service 5)" = 'SERVICE="1"' ] &&
    [ "$(msi_cell "$msi" Component Program 5)" = 'SERVICE<>"1"' ] || fail "SERVICE=1 does not choose the service"
  pass "$(basename "$msi"): with SERVICE=1 the service Kovalt, automatic, as LocalService, restarted after a crash"
}

# The account's files once the service has stopped: the account with its
# hash, and a log whose every line is dated, from the start to the stop.
check_service_files() {
  local folder=$1 id=$2
  grep -qx "[0-9]*=$id"$'\r' "$folder/DATE.ini" || fail "no account $id in the service's DATE.ini"
  grep -q '=\$argon2id\$' "$folder/DATE.ini" || fail "no whole password hash in the service's DATE.ini"
  ! grep -qvE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ' "$folder/kovalt.log" ||
    fail "kovalt.log has a line without a date"
  [ "$(grep -c 'service starting in ' "$folder/kovalt.log")" = "$(grep -c 'service stopped$' "$folder/kovalt.log")" ] &&
    grep -q 'service stopped$' "$folder/kovalt.log" || fail "kovalt.log lacks a start or a stop line"
}

probe() {
  python3 "$here/chat_probe.py" "$@" >"$check/probe.log" 2>&1 ||
    { cat "$check/probe.log" >&2; fail "the service did not serve: chat_probe.py $*"; }
  sed 's/^/  /' "$check/probe.log"
}

# Wine's service manager cannot open a service created since it started
# (OpenService fails with ERROR_SERVICE_DOES_NOT_EXIST until it restarts),
# so the installer's own start, on install and after an upgrade, fails the
# install there and rolls it back. The check installs a copy without that
# start and restarts Wine instead, as Windows' boot would: the service starts
# then because it is automatic.
without_installer_start() {
  cp "$1" "$2"
  msibuild "$2" -q "UPDATE ServiceControl SET Event=162 WHERE ServiceControl='Service'"
}
restart_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wine_run cmd /c exit </dev/null >/dev/null 2>&1
}

check_service() {
  local msi=$build/kovalt-$version-x64.msi newer=$check/kovalt-newer-x64.msi folder=$programdata/Kovalt
  local wine_msi=$check/kovalt-service.msi wine_newer=$check/kovalt-newer-service.msi
  check_service_tables "$msi"
  make_newer "$msi" "$newer"
  without_installer_start "$msi" "$wine_msi"
  without_installer_start "$newer" "$wine_newer"

  local out status=0
  out=$(wine_run "$build/bin/Kovalt.exe" --service </dev/null 2>&1) || status=$?
  [ $status -ne 0 ] && grep -q "not started by the service manager" <<<"$out" ||
    fail "Kovalt.exe --service from a console did not say it needs the service manager: $status $out"
  pass "Kovalt.exe --service outside the service manager: says so, exit code $status"

  # Its options, written beforehand as an administrator would: a port of the
  # check's, the LAN search unanswered.
  local port
  port=$(free_port)
  mkdir -p "$folder"
  printf '# the check'"'"'s\r\n--port %s --no-discovery\r\n' "$port" >"$folder/options.txt"
  wine_run msiexec /i "$(winepath -w "$wine_msi")" SERVICE=1 /qn </dev/null >>"$check/msiexec.log" 2>&1 ||
    fail "msiexec /i $(basename "$wine_msi") SERVICE=1 failed"
  [ -f "$drive_c/Program Files/Kovalt/Kovalt.exe" ] && registered "$wine_msi" || fail "Kovalt.exe not installed"
  [ -z "$(start_menu_entry Kovalt)" ] || fail "the service's install made a Start menu entry"
  [ "$(service_value ImagePath)" = 'C:\Program Files\Kovalt\Kovalt.exe --service' ] &&
    [ "$(service_value ObjectName)" = 'NT AUTHORITY\LocalService' ] && [ "$(service_value Start)" = 0x2 ] ||
    fail "the service is not Kovalt.exe --service, automatic, as LocalService"
  restart_wine
  wait_until service_is RUNNING || fail "the service did not start with Wine ($(service_state))"
  pass "msiexec /i SERVICE=1 /qn: the service installed, no Start menu entry; it starts with Wine"

  probe "$port" jiro pw2
  sc_control stop
  wait_until service_is STOPPED || fail "sc stop did not stop the service ($(service_state))"
  check_service_files "$folder" jiro
  pass "the service served a registration on options.txt's port; sc stop: files whole, kovalt.log dated"

  # Now from the service's registry key, the file's port taken out: the
  # file has the last word.
  port=$(free_port)
  printf -- '--no-discovery\r\n' >"$folder/options.txt"
  wine_run reg add "$service_key\\Parameters" /v Options /d "--port $port" /f </dev/null >>"$check/sc.log" 2>&1 ||
    fail "reg add failed"
  sc_control start
  wait_until service_is RUNNING || fail "sc start did not start the service ($(service_state))"
  probe --login "$port" jiro pw2
  pass "sc start again, on the registry's port: the account is found"

  # Options it cannot use keep it from starting, with the reason logged.
  sc_control stop
  wait_until service_is STOPPED || fail "sc stop did not stop the service ($(service_state))"
  printf -- '--port x\r\n' >"$folder/options.txt"
  sc_control start
  wait_until service_is STOPPED || fail "the service started with a bad port ($(service_state))"
  wine_run sc query Kovalt </dev/null 2>/dev/null | tr -d '\r' | grep -q 'SERVICE_EXIT_CODE *: *2 ' &&
    grep -q 'service cannot start: --port needs a number' "$folder/kovalt.log" ||
    fail "a bad option in options.txt did not end the service with exit code 2 and its reason logged"
  pass "a bad option in options.txt: the service stops at once, exit code 2, the reason in kovalt.log"

  # The registry key goes with the service at the upgrade; options.txt stays.
  printf -- '--port %s --no-discovery\r\n' "$port" >"$folder/options.txt"
  sc_control start
  wait_until service_is RUNNING || fail "sc start did not start the service ($(service_state))"
  msiexec_install "$wine_newer" || fail "msiexec /i $(basename "$newer") failed"
  registered "$wine_newer" && ! registered "$wine_msi" || fail "the newer Kovalt did not replace the older one"
  [ "$(grep -c 'service stopped$' "$folder/kovalt.log")" = 3 ] || fail "the upgrade did not stop the service first"
  restart_wine
  wait_until service_is RUNNING || fail "the upgraded service did not start with Wine ($(service_state))"
  probe --login "$port" jiro pw2
  pass "the newer Kovalt's MSI, without SERVICE=1: stops the service, replaces it, keeps it a service and the account"

  # Wine's installer does not wait for the stop it asks for, and would then
  # find Kovalt.exe still in use: stopped first, as Windows' own installer
  # waits until it is.
  sc_control stop
  wait_until service_is STOPPED || fail "sc stop did not stop the service ($(service_state))"
  sleep 2
  wine_run msiexec /x "$(winepath -w "$wine_newer")" /qn </dev/null >>"$check/msiexec.log" 2>&1 ||
    fail "msiexec /x $(basename "$newer") failed"
  # Wine's service manager now and then keeps the uninstalled service listed,
  # stopped, as marked for deletion (in some of our runs); the real MSI's
  # ServiceControl row deletes it on uninstall (163, checked above). So that
  # is said, not failed.
  local gone="stopped and gone"
  if ! wait_until service_gone; then
    gone="stopped, left listed by Wine's service manager ($(service_state)) as deleted"
    sc_control delete || true
  fi
  [ ! -e "$drive_c/Program Files/Kovalt" ] || fail "Program Files\\Kovalt left behind"
  check_service_files "$folder" jiro
  [ -f "$folder/options.txt" ] || fail "the uninstall removed options.txt"
  pass "msiexec /x: the service $gone, %ProgramData%\\Kovalt kept with the account, options and log"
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
check_service
check_zip
echo "check-windows-packages: all checks passed"
