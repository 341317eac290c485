#!/usr/bin/env bash
# Checks the packages kovalt and mirelt in a build folder (scripts/package
# --check): their fields and files, lintian, the menu entries, the service
# unit, and the programs unpacked into a temporary folder and started the
# way the unit and the menu entries start them.
#
#   packaging/check-packages.sh [BUILD]      # BUILD defaults to build
set -euo pipefail
# free_port.
. "$(dirname "$0")/../scripts/common.sh"
build=$(realpath "${1:-build}")
arch=$(dpkg --print-architecture)
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

fail() { echo "check-packages: FAIL: $*" >&2; exit 1; }
pass() { echo "check-packages: ok: $*"; }

# Waits up to 10 s for a command to succeed.
wait_until() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

deb_of() {
  local debs=("$build/$1"_*_"$arch".deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one $1 package in $build, found: ${debs[*]}"
  echo "${debs[0]}"
}

# Everything a package must depend on: the libraries its program links, as
# dpkg-shlibdeps finds them, the Japanese font and Qt's translations.
check_fields() { # package deb libraries...
  local pkg=$1 deb=$2; shift 2
  dpkg-deb --info "$deb" >/dev/null
  [ "$(dpkg-deb --field "$deb" Package)" = "$pkg" ] || fail "$deb is not package $pkg"
  local depends names
  depends=$(dpkg-deb --field "$deb" Depends)
  names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
  for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-ipafont-gothic qt6-translations-l10n "$@"; do
    grep -qxF "$dep" <<<"$names" || fail "$pkg does not depend on $dep: $depends"
  done
  [ "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 2 ] || fail "$pkg has no long description"
  [ -n "$(dpkg-deb --field "$deb" Maintainer)" ] || fail "$pkg has no maintainer"
  pass "$pkg fields: Depends: $depends"
}

# The files a package holds, exactly: nothing missing, nothing extra.
check_contents() { # package deb files...
  local pkg=$1 deb=$2; shift 2
  local expected actual
  expected=$(printf '%s\n' "$@" | sort)
  actual=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
  [ "$actual" = "$expected" ] || fail "$pkg holds other files than promised:
$(diff <(echo "$expected") <(echo "$actual") || true)"
  pass "$pkg contents: $(echo "$actual" | tr '\n' ' ')"
}

files_of() { # package
  echo "usr/bin/$1" "usr/share/applications/$1.desktop" "usr/share/icons/hicolor/64x64/apps/$1.png" \
       "usr/share/man/man1/$1.1.gz" "usr/share/doc/$1/copyright" "usr/share/doc/$1/changelog.gz"
}

kovalt_deb=$(deb_of kovalt)
mirelt_deb=$(deb_of mirelt)
check_fields kovalt "$kovalt_deb" libgcrypt20 libssl3
check_fields mirelt "$mirelt_deb"
# shellcheck disable=SC2046
check_contents kovalt "$kovalt_deb" $(files_of kovalt) lib/systemd/system/kovalt.service etc/default/kovalt
# shellcheck disable=SC2046
check_contents mirelt "$mirelt_deb" $(files_of mirelt)
[ "$(dpkg-deb --ctrl-tarfile "$kovalt_deb" | tar -xO ./conffiles)" = /etc/default/kovalt ] \
  || fail "kovalt does not keep /etc/default/kovalt as its conffile"

lintian --fail-on error --display-info "$kovalt_deb" "$mirelt_deb" \
  || fail "lintian reports errors"
pass "lintian: no errors"

root=$tmp/root
dpkg-deb -x "$kovalt_deb" "$root"
dpkg-deb -x "$mirelt_deb" "$root"
for pkg in kovalt mirelt; do
  desktop-file-validate "$root/usr/share/applications/$pkg.desktop" || fail "$pkg.desktop is not valid"
  [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/64x64/apps/$pkg.png")" = 64x64 ] \
    || fail "$pkg's icon is not 64x64"
  man --warnings -l "$root/usr/share/man/man1/$pkg.1.gz" >/dev/null 2>"$tmp/man.err" && [ ! -s "$tmp/man.err" ] \
    || fail "$pkg.1: $(cat "$tmp/man.err")"
  [[ $("$root/usr/bin/$pkg" --help) == "Usage: $pkg "* ]] || fail "$pkg --help"
done
pass "menu entries, icons, manual pages, --help"

# Verified as installed, but with the program and manual page unpacked here;
# systemd-analyze only warns about a setting it ignores, so any word fails.
unit=$root/lib/systemd/system/kovalt.service
mkdir "$tmp/unit"
sed "s|=/usr/bin/kovalt |=$root/usr/bin/kovalt |" "$unit" >"$tmp/unit/kovalt.service"
MANPATH=$root/usr/share/man systemd-analyze verify "$tmp/unit/kovalt.service" >"$tmp/verify.log" 2>&1 \
  && [ ! -s "$tmp/verify.log" ] || fail "systemd-analyze verify kovalt.service: $(cat "$tmp/verify.log")"
pass "systemd-analyze verify kovalt.service"

# The unit's ExecStart line, run as the unit would: in the state folder, with
# no display, no home and a bare environment.
port=$(free_port)
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
exec_start=${exec_start//\$\{KOVALT_PORT\}/$port}
exec_start=${exec_start//\$KOVALT_OPTIONS/}
mkdir "$tmp/state"
read -ra command <<<"$exec_start"
(cd "$tmp/state" && exec env -i PATH=/usr/bin:/bin "$root${command[0]}" "${command[@]:1}" \
  >"$tmp/kovalt.log" 2>&1) &
server=$!
pids+=("$server")
wait_until grep -q '接続を待っています。' "$tmp/kovalt.log" || fail "headless kovalt did not listen: $(cat "$tmp/kovalt.log")"
exec 3<>"/dev/tcp/127.0.0.1/$port"
read -r -t 5 -N 5 greeting <&3 || true
exec 3>&-
[ "$greeting" = Hello ] || fail "headless kovalt did not greet: '$greeting'"
kill -TERM "$server"
wait "$server" || fail "headless kovalt ended with status $? on SIGTERM"
[ -f "$tmp/state/DATE.ini" ] && [ -f "$tmp/state/login.txt" ] || fail "headless kovalt kept no files in its folder"
pass "headless kovalt from the unit's ExecStart: listens, greets, keeps its files in its folder, ends on SIGTERM"

works_in() { [ "$(readlink "/proc/$1/cwd")" = "$2" ]; }

# Each program from its menu entry's Exec line works in its own folder under
# the user's data home, made on first start.
for app in Kovalt Mirelt; do
  pkg=${app,,}
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$pkg.desktop")
  read -ra command <<<"$exec_line"
  # Mirelt's search of the LAN stays off: nothing may leave this machine.
  (cd / && exec env -i PATH=/usr/bin:/bin HOME="$tmp/home" QT_QPA_PLATFORM=offscreen LANCHAT_NO_DISCOVERY=1 \
    "$root/usr/bin/${command[0]}" "${command[@]:1}" >"$tmp/$pkg.log" 2>&1) &
  pid=$!
  pids+=("$pid")
  folder=$tmp/home/.local/share/$app
  wait_until works_in "$pid" "$folder" \
    || fail "$pkg from its menu entry does not work in $folder: $(cat "$tmp/$pkg.log")"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "$pkg from its menu entry ended early: $(cat "$tmp/$pkg.log")"
  kill -TERM "$pid"
  wait "$pid" || true
  pass "$pkg from its menu entry works in $folder"
done
[ -f "$tmp/home/.local/share/Kovalt/DATE.ini" ] || fail "kovalt from the menu kept no files in its folder"
echo "check-packages: all checks passed"
