#!/usr/bin/env bash
# The setup program used silently (/S), as an administrator would, in a fresh
# Wine prefix: a copy that will not stop keeps setup from changing anything; a
# fresh install makes the files, shortcuts, logon entry and Installed-apps
# entry, and the logon entry's command starts the program; an upgrade over a
# running copy stops it, replaces the files and keeps the settings; the
# uninstaller, run while the program runs, ends it and leaves the prefix as it
# was; and again in a folder named in Chinese with blanks, where a copy that
# will not stop keeps the uninstaller from removing anything, a plain upgrade
# stays in that folder, and an upgrade into another folder takes the old copy
# away and its settings along. A folder that cannot be written, or a file
# held open, ends setup with an error before any entry changes, and the
# running copy goes on running. Then the start at logon: Task Manager's
# "disabled" mark, and the person's choice kept by upgrades. Last, a folder
# holding someone else's files gets a folder of its own.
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

default_folder="$(windows_expand '%LOCALAPPDATA%')\\Programs\\IdleZarep"
# Windows' folder for per-user programs, the key of Installed apps and that of
# Task Manager's Startup tab are shared by all programs: setup makes them
# where they are missing (as in a fresh Wine prefix) and the uninstaller leaves them.
mkdir -p "$(dirname "$(unix_path "$default_folder")")"
"$WINE_RUN" reg add "${uninstall_key%\\*}" /f </dev/null >/dev/null
"$WINE_RUN" reg add "$approved_key" /f </dev/null >/dev/null
snapshot before

echo "-- a copy that does not stop: setup says so, ends with an error and changes nothing"
# The stand-in runs as the IdleZarep.exe of the folder setup installs into,
# beside an Uninstall.exe as an earlier copy's: setup asks only the copy
# run from that file to quit.
stand_in=$(unix_path "$default_folder")
mkdir -p "$stand_in"
cp "$stubborn_exe" "$stand_in/IdleZarep.exe"
echo "an earlier uninstaller" >"$stand_in/Uninstall.exe"
snapshot stand-in
start_stubborn "$stand_in/IdleZarep.exe"
run_setup /S
[ "$setup_code" = 3 ] || fail "setup: exit code $setup_code, not 3, although the running copy did not stop"
end_stubborn
same_as stand-in refused "setup that could not stop the running copy"
rm -rf "$stand_in"
# Into folders that do not exist yet: the write check makes them, and takes
# them away when setup stops (here since StopRemind.exe cannot start).
IDLEZAREP_WINEDLLOVERRIDES=stopremind.exe=d run_setup "/S /D=$(windows_expand '%USERPROFILE%')\\New Tools\\Sub\\IdleZarep"
[ "$setup_code" = 9 ] || fail "setup /D= a new folder: exit code $setup_code, not 9, although StopRemind.exe could not start"
same_as before refused-new-folder "setup /D= a new folder that stopped"

echo "-- StopRemind.exe cannot be started from setup's temporary folder: setup says so (exit code 9), not that a copy did not stop, and changes nothing"
# Wine refuses to start a program its DLL overrides disable, as an antivirus
# program may refuse one written into a temporary folder.
IDLEZAREP_WINEDLLOVERRIDES=stopremind.exe=d run_setup /S
[ "$setup_code" = 9 ] || fail "setup that could not start StopRemind.exe: exit code $setup_code, not 9"
same_as before no-stopremind "setup that could not start StopRemind.exe"

echo "-- a silent install: files, shortcuts, logon entry, Installed-apps entry; nothing started"
# Another program's window of the program's class and text is not asked to
# quit, and does not hold setup up.
start_stubborn
run_setup /S
[ "$setup_code" = 0 ] || fail "setup /S: exit code $setup_code"
kill -0 "$stubborn" 2>/dev/null || fail "setup ended another program"
end_stubborn
folder=$(unix_path "$default_folder")
check_installed_files "$folder"
check_shortcuts "$default_folder"
check_uninstall_entry "$default_folder"
[ "$(program_processes)" = 0 ] || fail "a silent fresh install started the program"

echo "-- the logon entry's command starts the program; the installed StopRemind.exe ends it"
start_from_logon_entry "$default_folder"
stop_code=0
"$WINE_RUN" "$folder/StopRemind.exe" </dev/null || stop_code=$?
[ "$stop_code" = 0 ] || fail "StopRemind.exe: exit code $stop_code, not 0"
probe wait-gone 10000 || fail "main window still there"

echo "-- an upgrade over a running copy with changed settings"
start_from_logon_entry "$default_folder"
old_process=$(probe process | tr -d '\r')
printf '; mine\r\n[ClockSet]\r\nWorkTimeRemind=25\r\nRestTimeRemind=3\r\n' >"$folder/LastCondition.ini"
cp "$folder/LastCondition.ini" "$E2E_WORK/settings"
# What an older version left: files that differ from this build's.
echo "an older readme" >"$folder/README.txt"
echo "an older StopRemind" >"$folder/StopRemind.exe"
run_setup /S
[ "$setup_code" = 0 ] || fail "upgrade: exit code $setup_code"
cmp -s "$folder/LastCondition.ini" "$E2E_WORK/settings" || fail "upgrade: the settings were not kept"
check_installed_files "$folder"
# The copy that ran was stopped; a silent upgrade starts the program again.
probe wait-window 20000 || fail "upgrade: the program was not started again"
[ "$(probe process | tr -d '\r')" != "$old_process" ] || fail "upgrade: the running copy was not stopped"
[ "$(program_processes)" = 1 ] || fail "upgrade: $(program_processes) processes of the program, not the one started again"

echo "-- a folder that cannot be written, over the running copy: an error, nothing changed, the copy runs on"
# (A folder without the right to write cannot be had here, where Wine may run
# as root; one on a file system that takes no new files (/proc, as Z:\proc)
# fails the same check. NSIS itself finds the other two invalid and would
# quietly install into the default folder instead.)
running_process=$(probe process | tr -d '\r')
echo "not a folder" >"$IDLEZAREP_WINEPREFIX/drive_c/blocker"
missing_drive=
for letter in q r s t u v w; do
  [ -e "$IDLEZAREP_WINEPREFIX/dosdevices/$letter:" ] || { missing_drive=${letter^^}; break; }
done
snapshot running
while IFS='|' read -r case folder_given code; do
  run_setup "/S /D=$folder_given"
  [ "$setup_code" = "$code" ] || fail "$case: exit code $setup_code, not $code"
  [ "$(probe process | tr -d '\r')" = "$running_process" ] || fail "$case: the running copy was stopped"
  same_as running "unwritable-${case// /-}" "$case"
done <<CASES
a folder that takes no files|Z:\\proc\\IdleZarep|4
a folder in one that takes no folders|Z:\\proc\\Tools\\IdleZarep|4
a file where the folder would be|C:\\blocker\\IdleZarep|2
a drive that does not exist|$missing_drive:\\Tools\\IdleZarep|2
CASES
rm "$IDLEZAREP_WINEPREFIX/drive_c/blocker"

# Holds the file (Windows path) open, shared with no one, as an antivirus
# scan or an editor can, until release_file.
hold_file() {
  (exec "$WINE_RUN" "$probe_exe" hold "$1" 600000 >"$E2E_WORK/hold.out" 2>&1) &
  holder=$!
  started_pids+=("$holder")
  for _ in $(seq 300); do grep -q holding "$E2E_WORK/hold.out" && break; sleep 0.1; done
  grep -q holding "$E2E_WORK/hold.out" || fail "could not hold $1: $(cat "$E2E_WORK/hold.out")"
}
release_file() {
  kill "$holder"
  wait_exit "$holder" 20
}

echo "-- a file of the install held open: setup ends with exit code 5, every file old, no entry changed; the copy runs again"
# Files of an older version (the build's with bytes added: they still run),
# and one of them, after others in setup's list, held open.
for f in $PACKAGE_FILES Uninstall.exe; do printf 'older' >>"$folder/$f"; done
(cd "$folder" && sha256sum -- *) >"$E2E_WORK/old-files.sha256"
snapshot old-files
hold_file "$default_folder\\README.txt"
run_setup /S
[ "$setup_code" = 5 ] || fail "setup with a file held open: exit code $setup_code, not 5"
release_file
same_as old-files held-file "setup that could not write a file"
(cd "$folder" && sha256sum --quiet -c "$E2E_WORK/old-files.sha256") >"$E2E_WORK/held-file.check" 2>&1 ||
  fail "setup that could not write a file left new files:$(grep -v ': OK' "$E2E_WORK/held-file.check" | head -8)"
probe wait-window 20000 || fail "the copy that setup stopped was not started again"
[ "$(probe process | tr -d '\r')" != "$running_process" ] || fail "the running copy was not stopped"

echo "-- the quiet uninstall with a file held open: exit code 5, nothing removed; the copy it stopped runs again"
hold_file "$default_folder\\README.txt"
snapshot held-uninstall
code=0
probe run "$(reg_value "$uninstall_key" QuietUninstallString)" </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 5 ] || fail "the quiet uninstall with a file held open: exit code $code, not 5"
release_file
same_as held-uninstall held-uninstalled "the uninstall that could not remove a file"
(cd "$folder" && sha256sum --quiet -c "$E2E_WORK/old-files.sha256") >"$E2E_WORK/held-uninstall.check" 2>&1 ||
  fail "the uninstall that could not remove a file changed files:$(grep -v ': OK' "$E2E_WORK/held-uninstall.check" | head -8)"
probe wait-window 20000 || fail "the copy that the uninstaller stopped was not started again"

echo "-- the uninstaller, while the program runs: it ends, and the prefix is as before the install"
uninstall_quietly "$default_folder"
probe wait-gone 1000 || fail "uninstall: the program still runs"
same_as before uninstalled "uninstall"

echo "-- into a folder named in Chinese with blanks (/D=), and out again"
chinese_folder="$(windows_expand '%USERPROFILE%')\\我的 程序\\休息 提醒"
run_setup "/S /D=$chinese_folder"
[ "$setup_code" = 0 ] || fail "setup /S /D=: exit code $setup_code"
check_installed_files "$(unix_path "$chinese_folder")"
check_shortcuts "$chinese_folder"
check_uninstall_entry "$chinese_folder"

echo "-- the uninstaller with a copy that does not stop: it says so, ends with an error and removes nothing"
snapshot installed
# The stand-in runs as the installed IdleZarep.exe, which comes back after.
installed_exe="$(unix_path "$chinese_folder")/IdleZarep.exe"
cp "$installed_exe" "$E2E_WORK/IdleZarep.exe.installed"
cp "$stubborn_exe" "$installed_exe"
start_stubborn "$installed_exe"
# Run in place (_?=) so that its exit code is its own.
uninstall_code=0
probe run "\"$chinese_folder\\Uninstall.exe\" /S _?=$chinese_folder" </dev/null >/dev/null 2>&1 || uninstall_code=$?
[ "$uninstall_code" = 3 ] || fail "uninstall: exit code $uninstall_code, not 3, although the running copy did not stop"
end_stubborn
cp "$E2E_WORK/IdleZarep.exe.installed" "$installed_exe"
same_as installed refused-uninstall "the uninstaller that could not stop the running copy"

echo "-- a plain /S upgrades the copy in that folder: nothing goes to the default folder"
echo "an older readme" >"$(unix_path "$chinese_folder")/README.txt"
run_setup /S
[ "$setup_code" = 0 ] || fail "plain upgrade: exit code $setup_code"
check_installed_files "$(unix_path "$chinese_folder")"
check_uninstall_entry "$chinese_folder"
[ ! -e "$folder" ] || fail "plain upgrade: made the default folder $folder"

echo "-- a copy of Uninstall.exe in another folder removes its own folder's files only: the installed copy and its entries stay"
old=$(unix_path "$chinese_folder")
backup_folder="$(windows_expand '%USERPROFILE%')\\Backup"
backup=$(unix_path "$backup_folder")
snapshot installed
mkdir -p "$backup"
cp "$old/Uninstall.exe" "$old/README.txt" "$backup/"
echo "someone's notes" >"$backup/notes.txt"
code=0
probe run "\"$backup_folder\\Uninstall.exe\" /S _?=$backup_folder" </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 0 ] || fail "a copy of the uninstaller: exit code $code"
for _ in $(seq 150); do [ -e "$backup/Uninstall.exe" ] || break; sleep 0.2; done
[ "$(cd "$backup" && find . -mindepth 1)" = ./notes.txt ] || fail "a copy of the uninstaller left in its folder: $(ls -A "$backup")"
rm -r "$backup"
same_as installed uninstalled-copy "a copy of the uninstaller in another folder"

moved_folder="$(windows_expand '%USERPROFILE%')\\Apps\\IdleZarep"
moved=$(unix_path "$moved_folder")
echo "-- a move whose old uninstaller is missing: exit code 8, nothing changed"
mv "$old/Uninstall.exe" "$E2E_WORK/Uninstall.exe"
snapshot no-uninstaller
run_setup "/S /D=$moved_folder"
[ "$setup_code" = 8 ] || fail "a move without the old uninstaller: exit code $setup_code, not 8"
same_as no-uninstaller no-uninstaller-after "a move without the old uninstaller"
mv "$E2E_WORK/Uninstall.exe" "$old/"

echo "-- a move whose old uninstaller fails (a file of the old copy held open): exit code 8, nothing changed, the copy runs again"
start_from_logon_entry "$chinese_folder"
running_process=$(probe process | tr -d '\r')
hold_file "$chinese_folder\\README.txt"
snapshot old-fails
run_setup "/S /D=$moved_folder"
[ "$setup_code" = 8 ] || fail "a move whose old uninstaller failed: exit code $setup_code, not 8"
release_file
same_as old-fails old-fails-after "a move whose old uninstaller failed"
check_installed_files "$old"
check_shortcuts "$chinese_folder"
check_uninstall_entry "$chinese_folder"
probe wait-window 20000 || fail "a move whose old uninstaller failed: the copy was not started again"
[ "$(probe process | tr -d '\r')" != "$running_process" ] || fail "a move whose old uninstaller failed: the running copy was not stopped"

echo "-- a move whose new folder fails (a file there held open): exit code 5, the old copy and its entries as they were"
# What an earlier copy left there, with a file of it open in an editor.
mkdir -p "$moved"
cp "$old/IdleZarep.exe" "$old/Uninstall.exe" "$old/README.txt" "$moved/"
snapshot new-fails
hold_file "$moved_folder\\README.txt"
run_setup "/S /D=$moved_folder"
[ "$setup_code" = 5 ] || fail "a move whose new folder failed: exit code $setup_code, not 5"
release_file
same_as new-fails new-fails-after "a move whose new folder failed"
check_installed_files "$old"
check_uninstall_entry "$chinese_folder"
rm -r "$(dirname "$moved")"

echo "-- an upgrade into another folder, over the running copy: the old copy goes, its settings come along"
start_from_logon_entry "$chinese_folder"
printf '; moved\r\n[ClockSet]\r\nWorkTimeRemind=40\r\n' >"$(unix_path "$chinese_folder")/LastCondition.ini"
cp "$(unix_path "$chinese_folder")/LastCondition.ini" "$E2E_WORK/settings"
run_setup "/S /D=$moved_folder"
[ "$setup_code" = 0 ] || fail "upgrade into another folder: exit code $setup_code"
[ ! -e "$(unix_path "$chinese_folder")" ] || fail "the old copy is left: $(ls -A "$(unix_path "$chinese_folder")")"
cmp -s "$(unix_path "$moved_folder")/LastCondition.ini" "$E2E_WORK/settings" || fail "the settings did not come along"
check_installed_files "$(unix_path "$moved_folder")"
check_shortcuts "$moved_folder"
check_uninstall_entry "$moved_folder"
probe wait-window 20000 || fail "upgrade into another folder: the program was not started again"

echo "-- started from its logon entry in that folder, and uninstalled while it runs"
start_from_logon_entry "$moved_folder"
uninstall_quietly "$moved_folder"
probe wait-gone 1000 || fail "uninstall: the program still runs"
# The parent folders were the person's choice, not setup's: they stay.
rmdir "$(unix_path "$(windows_expand '%USERPROFILE%')\\我的 程序")" "$(unix_path "$(windows_expand '%USERPROFILE%')\\Apps")"
same_as before uninstalled-moved "uninstall after the move"

echo "-- start at logon: chosen in setup, it clears Task Manager's \"disabled\" mark; upgrades keep the person's choice"
mark() { reg_value "$approved_key" IdleZarep; }
"$WINE_RUN" reg add "$approved_key" /v IdleZarep /t REG_BINARY /d "$switched_off" /f </dev/null >/dev/null
run_setup /S
[ "$setup_code" = 0 ] || fail "setup /S: exit code $setup_code"
[ -n "$(reg_value "$run_key" IdleZarep)" ] || fail "no logon entry after a fresh install"
[ -z "$(mark)" ] || fail "setup with start at logon left the mark '$(mark)'"
# The person takes the logon entry away (as an uninstall-free cleanup tool would).
"$WINE_RUN" reg delete "$run_key" /v IdleZarep /f </dev/null >/dev/null
run_setup /S
[ "$setup_code" = 0 ] || fail "upgrade: exit code $setup_code"
[ -z "$(reg_value "$run_key" IdleZarep)" ] || fail "a plain upgrade put back the logon entry that the person removed"
# Switched off in Task Manager: the value stays, marked.
"$WINE_RUN" reg add "$run_key" /v IdleZarep /t REG_SZ /d "\"$default_folder\\IdleZarep.exe\"" /f </dev/null >/dev/null
"$WINE_RUN" reg add "$approved_key" /v IdleZarep /t REG_BINARY /d "$switched_off" /f </dev/null >/dev/null
run_setup /S
[ "$setup_code" = 0 ] || fail "upgrade: exit code $setup_code"
[ "$(mark)" = "hex:03,00,00,00,00,00,00,00,00,00,00,00" ] || fail "setup without start at logon changed the mark to '$(mark)'"
[ -z "$(reg_value "$run_key" IdleZarep)" ] || fail "a plain upgrade switched on the start at logon that Task Manager switched off"
uninstall_quietly "$default_folder"
[ -z "$(mark)" ] || fail "the uninstaller left the mark"
same_as before uninstalled-logon "uninstall after the logon choices"

echo "-- a folder holding someone else's files: setup makes its own folder inside, and leaves theirs alone"
tools_folder="$(windows_expand '%USERPROFILE%')\\Tools"
mkdir -p "$(unix_path "$tools_folder")"
echo "someone's readme" >"$(unix_path "$tools_folder")/README.txt"
echo "someone's notes" >"$(unix_path "$tools_folder")/notes.txt"
run_setup "/S /D=$tools_folder"
[ "$setup_code" = 0 ] || fail "setup /S /D= into a folder with other files: exit code $setup_code"
check_installed_files "$(unix_path "$tools_folder\\IdleZarep")"
check_uninstall_entry "$tools_folder\\IdleZarep"
[ "$(cat "$(unix_path "$tools_folder")/README.txt")" = "someone's readme" ] || fail "setup changed someone else's README.txt"
uninstall_quietly "$tools_folder\\IdleZarep"
[ "$(cd "$(unix_path "$tools_folder")" && find . -mindepth 1 | sort | tr '\n' ' ')" = "./README.txt ./notes.txt " ] ||
  fail "the uninstaller changed someone else's folder: $(ls -A "$(unix_path "$tools_folder")")"
rm -r "$(unix_path "$tools_folder")"
same_as before uninstalled-tools "uninstall from a folder of its own"

echo "-- a new folder inside one that takes folders but not files (C:\\ for a standard user): setup makes it and installs there"
# Wine here may run as root, where every folder takes files; a folder named as
# the write check's file stands in the way of that one file, as the root's
# permissions stand in the way of every file, and folders can still be made.
drive_folder="$(windows_expand '%USERPROFILE%')\\Drive"
mkdir -p "$(unix_path "$drive_folder")/IdleZarep-setup-write-test.tmp"
run_setup "/S /D=$drive_folder\\Tools\\IdleZarep"
[ "$setup_code" = 0 ] || fail "setup /S /D= a new folder in one that takes no files: exit code $setup_code"
check_installed_files "$(unix_path "$drive_folder\\Tools\\IdleZarep")"
check_uninstall_entry "$drive_folder\\Tools\\IdleZarep"
uninstall_quietly "$drive_folder\\Tools\\IdleZarep"
rm -r "$(unix_path "$drive_folder")"
same_as before uninstalled-drive "uninstall from a new folder in one that takes no files"

echo "-- whose folder it is: setup installs into its own, and into a folder IdleZarep inside anyone else's"
table_folder="$(windows_expand '%USERPROFILE%')\\Table"
n=0
while IFS='|' read -r case contents where; do
  n=$((n + 1))
  given="$table_folder\\$n"
  dir=$(unix_path "$given")
  mkdir -p "$dir"
  for f in $contents; do
    case "$f" in
      */) mkdir "$dir/$f" ;;
      *) echo "someone's $f" >"$dir/$f" ;;
    esac
  done
  (cd "$dir" && find . -mindepth 1 | sort) >"$E2E_WORK/table.before"
  run_setup "/S /D=$given"
  [ "$setup_code" = 0 ] || fail "$case: exit code $setup_code"
  installed=$given
  [ "$where" = here ] || installed="$given\\IdleZarep"
  location=$(reg_value "$uninstall_key" InstallLocation)
  [ "$location" = "$installed" ] || fail "$case: installed into '$location', not $installed"
  check_installed_files "$(unix_path "$installed")"
  if [ -f "$dir/LastCondition.ini" ] && [[ " $contents " == *" LastCondition.ini "* ]]; then
    [ "$(cat "$dir/LastCondition.ini")" = "someone's LastCondition.ini" ] || fail "$case: the settings file was replaced"
  fi
  uninstall_quietly "$installed"
  if [ "$where" = here ]; then
    [ ! -e "$dir" ] || fail "$case: the uninstaller left $(ls -A "$dir")"
  else
    (cd "$dir" && find . -mindepth 1 | sort) | diff "$E2E_WORK/table.before" - >/dev/null ||
      fail "$case: the person's folder changed: $(ls -A "$dir")"
  fi
  rm -rf "$dir"
done <<CASES
an empty folder||here
a folder holding only a settings file|LastCondition.ini|here
a folder holding only the Uninstall.exe an uninstall run in place leaves|Uninstall.exe|here
setup's files without IdleZarep.exe|Uninstall.exe IdleMouse.dll README.txt LastCondition.ini|here
an IdleZarep.exe among someone's files|IdleZarep.exe notes.txt|inside
a portable copy (setup's files without Uninstall.exe)|IdleZarep.exe IdleMouse.dll IdleKeyboard.dll README.txt|inside
setup's files and a folder|Uninstall.exe IdleZarep.exe old/|inside
CASES
rm -r "$(unix_path "$table_folder")"

echo "-- a repair of the installed copy whose IdleZarep.exe is gone: into its own folder, not one inside it"
run_setup /S
[ "$setup_code" = 0 ] || fail "setup /S: exit code $setup_code"
rm "$folder/IdleZarep.exe"
run_setup /S
[ "$setup_code" = 0 ] || fail "repair: exit code $setup_code"
check_installed_files "$folder"
check_uninstall_entry "$default_folder"
uninstall_quietly "$default_folder"
same_as before uninstalled-repair "uninstall after the repair"
echo PASS
