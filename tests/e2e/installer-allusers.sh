#!/usr/bin/env bash
# The setup program's install for every user of the computer (/AllUsers), in
# a fresh Wine prefix: its refusals before anything changes (no administrator
# rights; a silent per-user setup as another account, the way deployment
# tools run setup as the system account); a silent install as another
# account with /AllUsers (files in Program Files, logon value and
# Installed-apps entry under HKLM, shortcuts in the all-users Start menu,
# nothing in the user's own); its logon command; an upgrade that keeps the
# scope and the folder's settings; a move to another folder and back; a
# per-user copy beside it (not in its
# folder), and each uninstaller removing only its own; the all-users uninstaller refusing
# without administrator rights.
# Under Wine every process has administrator rights and runs as the
# desktop's account: the refusals are made through setup's own seam,
# IDLEZAREP_SETUP_LIMIT (see packaging/installer/scopes.nsh), which can only take rights away.
# Environment (set by CTest): INSTALLER, INSTALLER_FILES, PACKAGE_VERSION, PACKAGE_FILES.
# A prefix of its own, made from nothing (see e2e-lib.sh).
# shellcheck disable=SC2034  # read by e2e-lib.sh
e2e_fresh_prefix=1
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/installer-lib.sh"

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
export IDLEZAREP_WINEPREFIX="$E2E_WORK/prefix"
"$WINE_RUN" --prepare

machine_uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\IdleZarep'
machine_run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
snapshot_keys+=("$machine_run_key" "${machine_uninstall_key%\\*}")

# Both forms install into "Program Files": the 64-bit one into the 64-bit
# folder, also in a 64-bit prefix, where the 32-bit programs' folder is
# "Program Files (x86)"; the 32-bit form runs in a 32-bit prefix, which has
# only the one.
machine_folder='C:\Program Files\IdleZarep'
machine=$(unix_path "$machine_folder")
machine_menu="$(windows_expand '%ProgramData%')\\Microsoft\\Windows\\Start Menu\\Programs"
user_folder="$(windows_expand '%LOCALAPPDATA%')\\Programs\\IdleZarep"
user_menu="$(windows_expand '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs"

# As in installer.sh: the shared keys and folders exist before setup runs.
mkdir -p "$(dirname "$(unix_path "$user_folder")")"
for key in "${uninstall_key%\\*}" "$approved_key" "$machine_run_key" "${machine_uninstall_key%\\*}"; do
  "$WINE_RUN" reg add "$key" /f </dev/null >/dev/null
done
snapshot before

# Runs setup with the switches given, with IDLEZAREP_SETUP_LIMIT set to $1
# (empty: unset), straight from Linux so that its standard error stream is
# this script's (kept in $E2E_WORK/stderr); sets setup_code.
run_limited() {  # limit switches...
  local limit=$1
  shift
  setup_code=0
  if [ -n "$limit" ]; then
    IDLEZAREP_SETUP_LIMIT=$limit "$WINE_RUN" "$INSTALLER" "$@" </dev/null >>"$E2E_WORK/setup.log" \
      2>"$E2E_WORK/stderr" || setup_code=$?
  else
    "$WINE_RUN" "$INSTALLER" "$@" </dev/null >>"$E2E_WORK/setup.log" 2>"$E2E_WORK/stderr" || setup_code=$?
  fi
  cat "$E2E_WORK/stderr" >>"$E2E_WORK/setup.log"
}

# Nothing of IdleZarep in this user's own places: no files, shortcuts or entries.
nothing_for_the_user() {  # what
  [ ! -e "$(unix_path "$user_folder")" ] || fail "$1: made the per-user folder"
  [ ! -e "$(unix_path "$user_menu\\IdleZarep")" ] || fail "$1: made the user's Start-menu folder"
  [ -z "$(reg_value "$run_key" IdleZarep)" ] || fail "$1: wrote the logon value under HKCU"
  [ -z "$(reg_value "$uninstall_key" DisplayName)" ] || fail "$1: wrote the Installed-apps entry under HKCU"
}
nothing_for_the_machine() {  # what
  [ ! -e "$machine" ] || fail "$1: left or made $machine_folder: $(ls -A "$machine")"
  [ ! -e "$(unix_path "$machine_menu\\IdleZarep")" ] || fail "$1: left or made the all-users Start-menu folder"
  [ -z "$(reg_value "$machine_run_key" IdleZarep)" ] || fail "$1: left or wrote the logon value under HKLM"
  [ -z "$(reg_value "$machine_uninstall_key" DisplayName)" ] || fail "$1: left or wrote the Installed-apps entry under HKLM"
}

# The access list an all-users folder gets: administrators and the system
# account may change it, users read and run it, nothing comes from the
# folder above. Wine keeps no access list on a file (it answers one made from
# the Unix permissions), so what can be seen is setup asking Windows for it:
# the list converted from this text, and the folder given it, protected
# from the parent's (OWNER, DACL and PROTECTED_DACL_SECURITY_INFORMATION), in
# the trace of those two calls.
protected_access='O:BAD:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)'
access_trace=trace+advapi,trace+security
check_protected() {  # windows-folder what
  grep -aqF "ConvertStringSecurityDescriptorToSecurityDescriptorW L\"$protected_access\"" "$E2E_WORK/stderr" ||
    fail "$2: setup did not make the access list $protected_access"
  grep -aF "SetNamedSecurityInfoW L\"${1//\\/\\\\}\" 1 " "$E2E_WORK/stderr" | grep -qE ' 1 (2147483653|-2147483643) ' ||
    fail "$2: setup did not give $1 that access list, protected: $(grep -a SetNamedSecurityInfoW "$E2E_WORK/stderr" | head -3)"
}
# As run_setup (the command line as typed), with those calls traced into $E2E_WORK/stderr.
run_setup_traced() {
  setup_code=0
  WINEDEBUG=$access_trace "$WINE_RUN" "$probe_exe" run "\"$(windows_path "$INSTALLER")\" $1" </dev/null >/dev/null \
    2>"$E2E_WORK/stderr" || setup_code=$?
}

account=$(windows_expand '%USERNAME%')
echo "-- refusals: each ends with its exit code, says why on its error stream, and changes nothing"
while IFS='|' read -r case limit switches code says; do
  # shellcheck disable=SC2086  # the switches, one word each
  run_limited "$limit" $switches
  [ "$setup_code" = "$code" ] || fail "$case: exit code $setup_code, not $code"
  grep -qF -- "$says" "$E2E_WORK/stderr" || fail "$case: its error stream does not say '$says': $(cat "$E2E_WORK/stderr")"
  same_as before "refused-$code" "$case"
done <<CASES
/AllUsers without administrator rights|no-admin|/S /AllUsers|6|needs administrator rights
per-user, silent, as another account than the desktop's|other-account|/S|7|as the account $account, not as the person at this computer
/CurrentUser, silent, as another account than the desktop's|other-account|/S /CurrentUser|7|run setup with /AllUsers
both scopes at once||/S /AllUsers /CurrentUser|2|/AllUsers and /CurrentUser
/AllUsers into a folder whose access cannot be limited|unprotectable|/S /AllUsers|10|could not limit who may change
CASES

echo "-- a silent install for all users, as another account (a deployment tool's): Program Files, HKLM, the all-users Start menu"
WINEDEBUG=$access_trace run_limited other-account /S /AllUsers
[ "$setup_code" = 0 ] || fail "setup /S /AllUsers: exit code $setup_code: $(grep -av ':trace:' "$E2E_WORK/stderr")"
[ -d "$machine" ] || fail "nothing installed in $machine_folder"
check_protected "$machine_folder" "an all-users install"
check_installed_files "$machine"
check_shortcuts "$machine_folder" "$machine_menu"
check_uninstall_entry "$machine_folder" "$machine_uninstall_key" /AllUsers
nothing_for_the_user "an all-users install"
[ ! -e "$(unix_path 'C:\Program Files (x86)')/IdleZarep" ] || fail "installed into Program Files (x86) too"
[ "$(program_processes)" = 0 ] || fail "a silent fresh install started the program"

echo "-- the logon value under HKLM starts the program"
start_from_logon_entry "$machine_folder" "$machine_run_key"

echo "-- an upgrade whose folder's access cannot be limited: exit code 10 before anything changes, the copy runs on"
old_process=$(probe process | tr -d '\r')
snapshot running
run_limited unprotectable /S
[ "$setup_code" = 10 ] || fail "an upgrade whose folder cannot be protected: exit code $setup_code, not 10"
same_as running unprotected "an upgrade whose folder cannot be protected"
[ "$(probe process | tr -d '\r')" = "$old_process" ] || fail "an upgrade whose folder cannot be protected stopped the running copy"

echo "-- an upgrade without a switch, over the running copy, elevated where the desktop is not: it stays an all-users"
echo "   copy, keeps the folder's settings, protects the folder and has the shell start the program again, with its rights"
printf '; for everyone\r\n[ClockSet]\r\nWorkTimeRemind=50\r\n' >"$machine/LastCondition.ini"
cp "$machine/LastCondition.ini" "$E2E_WORK/settings"
echo "an older readme" >"$machine/README.txt"
WINEDEBUG=$access_trace run_limited elevated /S
[ "$setup_code" = 0 ] || fail "upgrade: exit code $setup_code"
check_protected "$machine_folder" "an all-users upgrade"
cmp -s "$machine/LastCondition.ini" "$E2E_WORK/settings" || fail "upgrade: the folder's settings were not kept"
check_installed_files "$machine"
check_shortcuts "$machine_folder" "$machine_menu"
check_uninstall_entry "$machine_folder" "$machine_uninstall_key" /AllUsers
nothing_for_the_user "an all-users upgrade"
probe wait-window 20000 || fail "upgrade: the program was not started again"
[ "$(probe process | tr -d '\r')" != "$old_process" ] || fail "upgrade: the running copy was not stopped"
started_by=$(probe parent | tr -d '\r')
[ "$started_by" = explorer.exe ] || fail "upgrade: the program was started again by '$started_by', not by the shell"

echo "-- the same with no shell to ask: the upgrade stops the running copy and does not start it with its own rights"
run_limited elevated-without-shell /S
[ "$setup_code" = 0 ] || fail "upgrade without a shell: exit code $setup_code"
check_installed_files "$machine"
[ "$(program_processes)" = 0 ] ||
  fail "upgrade without a shell: a copy runs after it (started by setup, or the running one not stopped)"
start_from_logon_entry "$machine_folder" "$machine_run_key"

echo "-- a move of the all-users copy to another folder, and back: the old folder and entries go, the settings come along"
for folder_given in 'C:\Tools\IdleZarep' "$machine_folder"; do
  from=$(reg_value "$machine_uninstall_key" InstallLocation)
  run_setup_traced "/S /AllUsers /D=$folder_given"
  [ "$setup_code" = 0 ] || fail "a move to $folder_given: exit code $setup_code"
  check_protected "$folder_given" "a move to $folder_given"
  check_installed_files "$(unix_path "$folder_given")"
  check_shortcuts "$folder_given" "$machine_menu"
  check_uninstall_entry "$folder_given" "$machine_uninstall_key" /AllUsers
  start_from_logon_entry "$folder_given" "$machine_run_key"
  cmp -s "$(unix_path "$folder_given")/LastCondition.ini" "$E2E_WORK/settings" || fail "a move to $folder_given: the settings did not come along"
  [ ! -e "$(unix_path "$from")" ] || fail "a move to $folder_given left $from: $(ls -A "$(unix_path "$from")")"
  nothing_for_the_user "a move of the all-users copy"
done
rmdir "$(unix_path 'C:\Tools')"
"$WINE_RUN" "$machine/StopRemind.exe" </dev/null || fail "StopRemind.exe did not stop the program"

echo "-- the all-users uninstaller without administrator rights, or with both scopes: its exit code, nothing removed"
snapshot machine-only
quiet=$(reg_value "$machine_uninstall_key" QuietUninstallString)
n=0
while IFS='|' read -r case limit command want; do
  n=$((n + 1))
  code=0
  IDLEZAREP_SETUP_LIMIT=$limit probe run "$command" </dev/null >/dev/null 2>&1 || code=$?
  [ "$code" = "$want" ] || fail "$case: exit code $code, not $want"
  same_as machine-only "uninstall-refused-$n" "$case"
done <<CASES
the registered quiet command without administrator rights|no-admin|$quiet|6
the same without /AllUsers (its folder tells it)|no-admin|${quiet/ \/AllUsers/}|6
/AllUsers and /CurrentUser||${quiet/ \/AllUsers/ /AllUsers /CurrentUser}|2
CASES

echo "-- a per-user install given the all-users copy's folder goes into a folder of its own inside; the all-users copy stays whole"
run_setup "/S /CurrentUser /D=$machine_folder"
[ "$setup_code" = 0 ] || fail "setup /S /CurrentUser /D=$machine_folder: exit code $setup_code"
location=$(reg_value "$uninstall_key" InstallLocation)
[ "$location" = "$machine_folder\\IdleZarep" ] || fail "a per-user install into the all-users copy's folder went to '$location'"
uninstall_quietly "$location"
same_as machine-only inside "a per-user install into the all-users copy's folder, and its uninstall"

echo "-- a per-user copy beside it (/CurrentUser): its own folder, entries and shortcuts; the all-users ones unchanged"
run_setup "/S /CurrentUser"
[ "$setup_code" = 0 ] || fail "setup /S /CurrentUser: exit code $setup_code"
check_installed_files "$(unix_path "$user_folder")"
check_shortcuts "$user_folder"
check_uninstall_entry "$user_folder"
[ "$(reg_value "$run_key" IdleZarep)" = "\"$user_folder\\IdleZarep.exe\"" ] || fail "no per-user logon value"
check_installed_files "$machine"
check_uninstall_entry "$machine_folder" "$machine_uninstall_key" /AllUsers

echo "-- the per-user uninstaller removes only the per-user copy"
uninstall_quietly "$user_folder"
same_as machine-only per-user-gone "the per-user uninstall beside the all-users copy"

echo "-- the all-users uninstaller removes only the all-users copy"
run_setup "/S /CurrentUser"
[ "$setup_code" = 0 ] || fail "setup /S /CurrentUser: exit code $setup_code"
uninstall_quietly "$machine_folder" "$machine_uninstall_key"
nothing_for_the_machine "the all-users uninstall"
check_installed_files "$(unix_path "$user_folder")"
check_shortcuts "$user_folder"
check_uninstall_entry "$user_folder"
[ "$(reg_value "$run_key" IdleZarep)" = "\"$user_folder\\IdleZarep.exe\"" ] || fail "the all-users uninstall took the per-user logon value"

echo "-- and the per-user one: the prefix is as before"
uninstall_quietly "$user_folder"
same_as before uninstalled "both uninstalls"
echo PASS
