#!/usr/bin/env bash
# Builds one program's MSI: wixl lays out Program.wxs with the GUIDs of the
# program's .wxi, then msibuild gives the string pool code page 932, sets
# the Japanese texts and names Japanese as the package's language. wixl 0.101
# leaves the pool without a code page, and without one drops non-ASCII table
# strings or crashes on them; it also ignores the package's languages.
#
#   make-msi.sh PROGRAM PROJECT VERSION PUBLISHER EXE ICON OUTPUT
set -euo pipefail
[ $# -eq 7 ] || { echo "usage: make-msi.sh PROGRAM PROJECT VERSION PUBLISHER EXE ICON OUTPUT" >&2; exit 2; }
program=$1 project=$2 version=$3 publisher=$4 exe=$5 icon=$6 output=$7
here=$(cd "$(dirname "$0")" && pwd)

# The program's texts from its .wxi; the SQL below quotes them, and what
# it quotes can hold no quote.
define() { sed -n "s/.*<?define $1 = \"\(.*\)\" ?>.*/\1/p" "$here/$program.wxi"; }
description=$(define Description)
comments=$(define Comments)
for value in "$publisher" "$description" "$comments"; do
  [[ -n $value && $value != *"'"* ]] || { echo "make-msi.sh: no text or a quote in: '$value'" >&2; exit 1; }
done

# wixl finds sources only beside the .wxs it builds.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/Program.wxs" "$here/$program.wxi" "$work/"
cp "$exe" "$work/$program.exe"
cp "$icon" "$work/$program.ico"
(cd "$work" && wixl -a x64 -D Program="$program" -D Project="$project" -D Version="$version" \
  -o "$program.msi" Program.wxs)

printf '\r\n\r\n932\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$work/$program.msi" -i "$work/_ForceCodepage.idt" \
  -q "UPDATE Property SET Value='$publisher' WHERE Property='Manufacturer'" \
  -q "INSERT INTO Property (Property, Value) VALUES ('ARPCOMMENTS', '$comments')" \
  -q "UPDATE Shortcut SET Description='$description' WHERE Shortcut='StartMenuEntry'" \
  -q "UPDATE LaunchCondition SET Description='新しい版の $program が既に入っています。' WHERE Condition='NOT WIX_DOWNGRADE_DETECTED'"
# Kovalt's service, asked with SERVICE=1, installs instead of the program
# with its entry.
if [ "$program" = Kovalt ]; then
  service_name=$(define ServiceName)
  service_description=$(define ServiceDescription)
  # After a crash the service manager starts it again: at once, then after
  # a minute each time, counting afresh after a day without one.
  printf '%s\r\n' $'MsiServiceConfigFailureActions\tName\tEvent\tResetPeriod\tRebootMessage\tCommand\tActions\tDelayActions\tComponent_' \
    $'s72\ts255\ti2\tI4\tL255\tL255\tS255\tS255\ts72' \
    $'MsiServiceConfigFailureActions\tMsiServiceConfigFailureActions' \
    $'Restart\tKovalt\t5\t86400\t\t\t1[~]1[~]1\t5000[~]60000[~]60000\tService' \
    >"$work/MsiServiceConfigFailureActions.idt"
  secure=$(msiinfo export "$work/$program.msi" Property | tr -d '\r' | sed -n 's/^SecureCustomProperties\t//p')
  msibuild "$work/$program.msi" -i "$work/MsiServiceConfigFailureActions.idt" \
    -q "INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('MsiConfigureServices', 'VersionNT>=600', 5850)" \
    -q "UPDATE Property SET Value='$secure;SERVICE' WHERE Property='SecureCustomProperties'" \
    -q "UPDATE Component SET Condition='SERVICE=\"1\"' WHERE Component='Service'" \
    -q "UPDATE Component SET Condition='SERVICE<>\"1\"' WHERE Component='Program'" \
    -q "UPDATE ServiceInstall SET DisplayName='$service_name', Description='$service_description' WHERE ServiceInstall='Service'"
fi
# -s takes what follows it, so it goes alone.
msibuild "$work/$program.msi" -s "$program $version" "$project" "x64;1041"
mv "$work/$program.msi" "$output"
