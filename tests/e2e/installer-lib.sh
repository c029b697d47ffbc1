# Shared by the setup program's scenarios (installer.sh, installer-allusers.sh):
# reading the prefix's registry and files, running setup, and the checks of
# an installed copy. Sourced after e2e-lib.sh, with IDLEZAREP_WINEPREFIX set.
# Environment (set by CTest): INSTALLER, INSTALLER_FILES, PACKAGE_FILES, PACKAGE_VERSION.
# shellcheck shell=bash disable=SC2034  # its variables are read by the scenarios

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\IdleZarep'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# Task Manager's Startup tab: a binary value whose first byte is 3 when switched off.
approved_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
switched_off=030000000000000000000000
stubborn_exe="$E2E_BUILD/tests/e2e/e2e_stubborn.exe"

# What the build made, by the name it has in the installed folder (the
# build's list of what setup carries).
built_file() { awk -F '\t' -v name="$1" '$1 == name { print $2 }' "$INSTALLER_FILES"; }

# A registry value's data (a DWORD as 0x…); empty when it or its key is
# missing. Read from an export, which is Unicode: `reg query` prints in the
# code page. Any other failure of `reg` prints "reg failed: …" and returns 1,
# so that no check takes a failed start for "the entry is absent".
reg_value() {  # key name
  local data said status=0
  said=$("$WINE_RUN" reg export "$1" "$E2E_WORK/value.reg" /y </dev/null 2>&1) || status=$?
  if [ "$status" != 0 ]; then
    grep -q 'Unable to find the specified registry key' <<<"$said" && return 0
    echo "reg failed: exit $status: $said" | tr '\r\n' '  '
    return 1
  fi
  data=$(iconv -f UTF-16 -t UTF-8 "$E2E_WORK/value.reg" | tr -d '\r' |
    awk -v name="\"$2\"=" 'index($0, name) == 1 { print substr($0, length(name) + 1) }')
  case "$data" in
    dword:*) printf '0x%x\n' "$((16#${data#dword:}))" ;;
    \"*) perl -pe 's/^"(.*)"$/$1/; s/\\(.)/$1/g' <<<"$data" ;;
    *) echo "$data" ;;
  esac
}
windows_expand() { "$WINE_RUN" cmd.exe /c echo "$1" </dev/null | tr -d '\r'; }
unix_path() { "$WINE_RUN" winepath -u "$1" </dev/null | tr -d '\r'; }
windows_path() { "$WINE_RUN" winepath -w "$1" </dev/null | tr -d '\r'; }

# The prefix's files and the user's registry, and the keys named in
# snapshot_keys (a scenario adds the machine's keys it needs). Left out: the
# Windows folder, the temporary folders (what setup leaves there is checked
# apart, by uninstall_quietly), and Wine's own keys, which Wine changes as
# programs run.
snapshot_keys=('HKCU\Software')
snapshot() {
  local key
  (cd "$IDLEZAREP_WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print |
    sort) >"$E2E_WORK/$1.files"
  for key in "${snapshot_keys[@]}"; do
    "$WINE_RUN" reg export "$key" "$E2E_WORK/$1.reg" /y </dev/null >/dev/null
    iconv -f UTF-16 -t UTF-8 "$E2E_WORK/$1.reg" | tr -d '\r' |
      awk '/^\[/ { wine = index($0, "[HKEY_CURRENT_USER\\Software\\Wine") == 1 } !wine'
  done >"$E2E_WORK/$1.registry"
}
# Takes snapshot $2 and compares it with the earlier snapshot $1: the files
# and the registry, or only the part named.
same_as() {  # earlier-snapshot new-snapshot what [files|registry]
  snapshot "$2"
  local name
  for name in ${4:-files registry}; do
    diff "$E2E_WORK/$1.$name" "$E2E_WORK/$2.$name" >"$E2E_WORK/$2.$name.diff" ||
      fail "$3: the prefix's $name changed:$(head -20 "$E2E_WORK/$2.$name.diff")"
  done
}

# A stand-in for a copy of the program that ignores the request to quit,
# run from the file given (a copy of it), or from the build's own file as
# another program with a window of the program's name.
start_stubborn() {
  (exec "$WINE_RUN" "${1:-$stubborn_exe}") &
  stubborn=$!
  started_pids+=("$stubborn")
  probe wait-window 20000 || fail "stand-in window did not appear"
}
end_stubborn() {
  kill "$stubborn"
  wait_exit "$stubborn" 20
  probe wait-gone 10000 || fail "stand-in window still there"
}

# Runs the setup program with the switches given as one command line, as
# typed at a Windows prompt (/D= takes the rest of the line, blanks and all);
# sets setup_code.
run_setup() {
  setup_code=0
  probe run "\"$(windows_path "$INSTALLER")\" $1" </dev/null >>"$E2E_WORK/setup.log" 2>&1 || setup_code=$?
}

# Starts the program through the logon entry's command line and waits for its main window.
start_from_logon_entry() {  # windows-folder [run-key, this user's by default]
  local command
  command=$(reg_value "${2:-$run_key}" IdleZarep)
  [ "$command" = "\"$1\\IdleZarep.exe\"" ] || fail "logon entry is '$command', not the quoted path in $1"
  probe start "$command" >/dev/null 2>&1 </dev/null || fail "the logon entry's command did not start"
  probe wait-window 20000 || fail "started from the logon entry, the main window did not appear"
  probe hidden || fail "main window is visible"
}

# The installed folder holds exactly the package's files and the uninstaller,
# the program's files as built.
check_installed_files() {  # unix-folder
  local expected actual f
  expected=$(for f in $PACKAGE_FILES Uninstall.exe; do echo "$f"; done | sort)
  actual=$(cd "$1" && find . -mindepth 1 | sed 's|^\./||' | sort)
  [ "$actual" = "$expected" ] || fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"
  for f in $PACKAGE_FILES; do
    [ "$f" = LastCondition.ini ] || cmp -s "$1/$f" "$(built_file "$f")" || fail "installed $f is not the built one"
  done
}

# The seven Start-menu shortcuts, read through the shell: each starts its
# program in the installed folder. (Wine reads a target from the shortcut's
# code-page copy of the path, which cannot spell Chinese; so the target's file
# name is compared, and the folder as the working folder, which is kept in full.)
check_shortcuts() {  # windows-folder [start-menu-programs-folder, the user's by default]
  local menu name want_target want_arguments target arguments folder
  menu="${2:-$(windows_expand '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs}\\IdleZarep"
  while IFS='|' read -r name want_target want_arguments; do
    { read -r target && read -r arguments && read -r folder; } < <(probe shortcut "$menu\\$name.lnk" </dev/null |
      tr -d '\r') || fail "shortcut $name cannot be read"
    if ! [ "${target##*\\}" = "$want_target" ] || ! [ "$arguments" = "$want_arguments" ] || ! [ "$folder" = "$1" ]; then
      fail "shortcut $name: '$target' '$arguments' in '$folder', not $want_target '$want_arguments' in $1"
    fi
  done <<EOF
IdleZarep|IdleZarep.exe|
Stop IdleZarep|StopRemind.exe|
Pause IdleZarep for an hour|IdleZarep.exe|--pause 60
Resume IdleZarep reminders|IdleZarep.exe|--resume
IdleZarep status|IdleZarep.exe|--status
IdleZarep check|cmd.exe|/k ""$1\\IdleZarepCheck.exe""
IdleZarep settings|notepad.exe|"$1\\LastCondition.ini"
EOF
  [ "$(find "$(unix_path "$menu")" -mindepth 1 | wc -l)" = 7 ] || fail "the Start-menu folder holds more than the seven shortcuts"
  # The check's command line as its shortcut gives it to cmd (with /c, to end).
  local check_output
  check_output=$(probe run "cmd.exe /c \"\"$1\\IdleZarepCheck.exe\"\"" </dev/null | tr -d '\r')
  grep -q '^IdleZarep running: ' <<<"$check_output" || fail "the check's shortcut command does not run the check in $1"
}

# The Installed-apps entry under the key given (this user's by default), with
# uninstall commands that carry the scope's switch (none by default).
check_uninstall_entry() {  # windows-folder [key [switch]]
  local name want got size_kib key=${2:-$uninstall_key} switch=${3:+ $3}
  size_kib=$(($(cat "$(unix_path "$1")"/* | wc -c) / 1024))
  while IFS='|' read -r name want; do
    got=$(reg_value "$key" "$name")
    [ "$got" = "$want" ] || fail "Installed-apps entry: $name is '$got', not '$want'"
  done <<EOF
DisplayName|IdleZarep
DisplayVersion|$PACKAGE_VERSION
Publisher|IdleZarep
DisplayIcon|$1\\IdleZarep.exe,0
InstallLocation|$1
UninstallString|"$1\\Uninstall.exe"$switch
QuietUninstallString|"$1\\Uninstall.exe"$switch /S _?=$1
NoModify|0x1
NoRepair|0x1
EstimatedSize|$(printf '0x%x' "$size_kib")
EOF
}

# The files in the temporary folders of the prefix (its user's and Windows').
temporary_files() {
  (cd "$IDLEZAREP_WINEPREFIX/drive_c" && find ./users/*/Temp ./windows/temp -mindepth 1 2>/dev/null | sort)
}

# Commands that a helper of setup or the uninstaller might name without a
# folder, planted in the temporary folders (which other accounts can write:
# the system account's is C:\Windows\Temp) as batch files that leave a mark
# when they run; cmd would run them in place of the real command when started
# there. The mark is the bait's name, in bait-ran.txt beside it.
bait_names=(ping.bat ping.cmd cmd.bat cmd.cmd del.bat rmdir.bat)
temporary_folders() { echo "$IDLEZAREP_WINEPREFIX"/drive_c/users/*/Temp "$IDLEZAREP_WINEPREFIX/drive_c/windows/temp"; }
plant_bait() {
  local folder name
  for folder in $(temporary_folders); do
    mkdir -p "$folder"
    for name in "${bait_names[@]}"; do
      printf '@echo %%~nx0>>"%%~dp0bait-ran.txt"\r\n' >"$folder/$name"
    done
  done
}
# Fails with $1 when a bait ran; removes the bait.
bait_untouched() {  # what
  local folder name ran=""
  for folder in $(temporary_folders); do
    [ ! -e "$folder/bait-ran.txt" ] || ran+=" $(tr -d '\r' <"$folder/bait-ran.txt" | tr '\n' ' ')in ${folder##*/drive_c/};"
    rm -f "$folder/bait-ran.txt"
    for name in "${bait_names[@]}"; do rm -f "$folder/$name"; done
  done
  [ -z "$ran" ] || fail "$1 ran a program planted in a temporary folder:$ran"
}

# Runs the Installed-apps entry's quiet uninstall command as a deployment
# tool does, and waits for it to return: it is done then, with exit code 0
# (the entries and every file but the running Uninstall.exe gone); the
# uninstaller's own file and the folder go a moment later, nothing planted
# in the temporary folders runs in place of what its helper starts, and
# nothing is left in the temporary folders.
uninstall_quietly() {  # windows-folder [key, this user's by default]
  local folder command code=0 left key=${2:-$uninstall_key}
  folder=$(unix_path "$1")
  temporary_files >"$E2E_WORK/temp.before"
  plant_bait
  command=$(reg_value "$key" QuietUninstallString)
  [ -n "$command" ] || fail "no quiet uninstall command"
  probe run "$command" >/dev/null 2>&1 </dev/null || code=$?
  [ "$code" = 0 ] || fail "the quiet uninstall command: exit code $code"
  left=$(reg_value "$key" DisplayName)
  [ -z "$left" ] || fail "the quiet uninstall command returned before the Installed-apps entry was gone ('$left')"
  left=$( (cd "$folder" 2>/dev/null && find . -mindepth 1 ! -name Uninstall.exe) || true)
  [ -z "$left" ] || fail "the quiet uninstall command returned before these were gone: $left"
  for _ in $(seq 150); do
    [ -e "$folder" ] || break
    sleep 0.2
  done
  bait_untouched "the uninstall"
  [ ! -e "$folder" ] || fail "the uninstaller left $folder: $(ls -A "$folder")"
  temporary_files | diff "$E2E_WORK/temp.before" - >"$E2E_WORK/temp.diff" ||
    fail "the uninstall left in the temporary folders:$(grep '^>' "$E2E_WORK/temp.diff" | head -5)"
}
