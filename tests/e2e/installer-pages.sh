#!/usr/bin/env bash
# The setup program's pages, driven by key presses as a person would, in a
# fresh Wine prefix: once in Simplified Chinese (a user whose language is
# Chinese) with the defaults, except for a folder typed in that holds someone
# else's files (setup shows a folder of its own inside it), which install
# for this user (the choice of scope, offered with administrator rights as
# every Wine process has, left at that), start at logon and start the
# program; once in English over that running copy, without administrator
# rights (setup's seam IDLEZAREP_SETUP_LIMIT=no-admin), so without the
# choice of scope, with both choices switched off, which stops it, takes the
# logon entry away and does not start it again; once more in English, with
# administrator rights, choosing all users on the scope page, which moves the
# folder page to Program Files and installs there.
# Screenshots of the welcome and finish pages are left in the test's folder
# (the manual shows them).
# Environment (set by CTest): INSTALLER.
# A prefix of its own, made from nothing (see e2e-lib.sh).
# shellcheck disable=SC2034  # read by e2e-lib.sh
e2e_fresh_prefix=1
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/installer-lib.sh"

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
export IDLEZAREP_WINEPREFIX="$E2E_WORK/prefix"
"$WINE_RUN" --prepare
# The pages as Windows draws them, for the screenshots: Chinese dialogs use
# 宋体 (SimSun), drawn from bitmaps at dialog sizes, for which the bitmap face
# of WenQuanYi stands in; English ones use Tahoma, smoothed, for which DejaVu
# Sans stands in (Wine's own Tahoma is hard to read at 8 points).
font_replacements=('宋体|WenQuanYi Zen Hei Sharp' 'SimSun|WenQuanYi Zen Hei Sharp' 'Tahoma|DejaVu Sans')
for replacement in "${font_replacements[@]}"; do
  "$WINE_RUN" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${replacement%|*}" /t REG_SZ \
    /d "${replacement#*|}" /f </dev/null >/dev/null
done
"$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2 /f </dev/null >/dev/null
"$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f </dev/null >/dev/null

# Whether the logon value is there; a failure of `reg` itself fails the
# scenario, rather than passing for "absent".
logon_entry() {
  local value
  value=$(reg_value "$run_key" IdleZarep) || fail "$value"
  [ -n "$value" ]
}

# Clicks the setup window's title bar, as a person would, so that it has the keyboard.
activate_setup() {
  local x y
  import -window root -crop 1024x768+0+0 +repage "$E2E_WORK/desktop.png"
  read -r x y < <(convert "$E2E_WORK/desktop.png" -trim -format '%X %Y\n' info: | tr -d +)
  xdotool mousemove $((x + 80)) $((y + 8)) click 1
}

# Saves the setup window, cut out of the Wine desktop, as $E2E_WORK/$1.png.
page_shot() {
  sleep 1  # the page has painted
  import -window root -crop 1024x768+0+0 +repage "$E2E_WORK/desktop.png"
  convert "$E2E_WORK/desktop.png" -trim +repage "$E2E_WORK/$1.png"
  echo "   screenshot: $E2E_WORK/$1.png ($(identify -format '%wx%h' "$E2E_WORK/$1.png"))"
}

# Presses the keys $1 until the control $2 of the setup window shows the state
# $3 (pressed again, after a click on the window, when a press did not reach
# it); fails with $4 after three tries.
press_until_checked() {
  local keys=$1 control=$2 state=$3 what=$4
  for try in 1 2 3; do
    xdotool key "$keys"
    probe wait-check 'IdleZarep Setup' "$control" "$state" 15000 && return 0
    echo "   '$control' is not $state after $keys (try $try); clicking the setup window"
    activate_setup
  done
  fail "$what"
}

# Waits for the page of the setup window titled $1 that shows the text $2.
wait_page() { probe wait-text "$1" "$2" 30000 || fail "no page showing '$2' in '$1'"; }

# Presses the keys $3... and waits for the page titled $1 that shows $2. A
# press can reach the desktop before the setup window has the keyboard back
# (on a loaded machine): then the window is clicked and the keys pressed again,
# after a wait long enough that a slow page would have come.
next_page() {
  local title=$1 text=$2 try
  shift 2
  for try in 1 2 3; do
    xdotool key "$@"
    probe wait-text "$title" "$text" 15000 && return 0
    echo "   no '$text' after the keys (try $try); clicking the setup window"
    activate_setup
  done
  fail "no page showing '$text' in '$title'"
}

# Presses Return on the welcome page titled $1 and waits for the folder page
# (showing $2); fails when the choice of scope (titled $3) comes between. A
# press that did not reach the window is pressed again after a click, as in
# next_page, but a page shown is never skipped.
next_page_without_scope() {
  local title=$1 folder_text=$2 scope_text=$3 try
  for try in 1 2 3; do
    xdotool key Return
    for _ in $(seq 30); do
      ! probe wait-text "$title" "$scope_text" 0 || fail "the choice of scope is offered without administrator rights"
      probe wait-text "$title" "$folder_text" 500 && return 0
    done
    echo "   no '$folder_text' after the key (try $try); clicking the setup window"
    activate_setup
  done
  fail "no page showing '$folder_text' in '$title'"
}

# A Chinese user: Wine takes the language from the locale, built here from
# the system's locale sources.
mkdir -p "$E2E_WORK/locale"
localedef -i zh_CN -f UTF-8 "$E2E_WORK/locale/zh_CN.UTF-8" 2>/dev/null ||
  [ -e "$E2E_WORK/locale/zh_CN.UTF-8/LC_CTYPE" ] || fail "could not build the zh_CN.UTF-8 locale"

echo "-- in Chinese, with the defaults: welcome, folder, start at logon, finish"
(LOCPATH="$E2E_WORK/locale" IDLEZAREP_WINE_LOCALE=zh_CN.UTF-8 exec "$WINE_RUN" "$INSTALLER" </dev/null \
  >>"$E2E_WORK/setup.log" 2>&1) &
setup=$!
started_pids+=("$setup")
wait_page 'IdleZarep 安装' '欢迎使用 IdleZarep 安装程序'
focus_wine_desktop
activate_setup
page_shot welcome-zh
next_page 'IdleZarep 安装' '谁使用 IdleZarep' Return
probe wait-check 'IdleZarep 安装' '为使用这台电脑的所有人安装(&A)' 0 15000 ||
  fail "the choice of scope is not offered, or not at this user alone"
next_page 'IdleZarep 安装' '选择安装位置' Return
# A folder typed in that holds someone else's files: the page shows a folder
# of its own inside, and goes on from there.
profile=$("$WINE_RUN" cmd.exe /c echo '%USERPROFILE%' </dev/null | tr -d '\r')
default_folder=$("$WINE_RUN" cmd.exe /c echo '%LOCALAPPDATA%\Programs\IdleZarep' </dev/null | tr -d '\r')
tools=$("$WINE_RUN" winepath -u "$profile\Tools" </dev/null | tr -d '\r')
mkdir -p "$tools"
echo "someone's readme" >"$tools/README.txt"
wait_page 'IdleZarep 安装' "$default_folder"
probe set-edit 'IdleZarep 安装' "$profile\Tools" || fail "the folder page has no folder to type in"
next_page 'IdleZarep 安装' "$profile\Tools\IdleZarep" Return
next_page 'IdleZarep 安装' '登录时启动 IdleZarep(&L)' Return
next_page 'IdleZarep 安装' 'IdleZarep 安装程序结束' Return
wait_page 'IdleZarep 安装' '立即启动 IdleZarep(&S)'
page_shot finish-zh
xdotool key Return
wait_exit "$setup" 30
[ "$exit_code" = 0 ] || fail "setup: exit code $exit_code"
probe wait-window 20000 || fail "the finish page did not start the program"
logon_entry || fail "no logon entry although the choice was on"
[ -f "$tools/IdleZarep/IdleZarep.exe" ] || fail "not installed into $profile\Tools\IdleZarep"
[ "$(cat "$tools/README.txt")" = "someone's readme" ] || fail "setup changed someone else's README.txt"

echo "-- in English, over the running copy, without administrator rights (no choice of scope), with both choices off"
(IDLEZAREP_SETUP_LIMIT=no-admin exec "$WINE_RUN" "$INSTALLER" </dev/null >>"$E2E_WORK/setup.log" 2>&1) &
setup=$!
started_pids+=("$setup")
wait_page 'IdleZarep Setup' 'Welcome to IdleZarep Setup'
activate_setup
page_shot welcome
next_page_without_scope 'IdleZarep Setup' 'Choose Install Location' 'Who uses IdleZarep'
next_page 'IdleZarep Setup' 'Start IdleZarep when I &log on' Return
# Alt and the check box's underlined letter switch it off; pressed again
# (after a click on the window) when the press did not reach it.
press_until_checked alt+l 'Start IdleZarep when I &log on' 0 "the start-at-logon choice did not switch off"
next_page 'IdleZarep Setup' 'Completing IdleZarep Setup' Return
probe wait-gone 1000 || fail "the running copy was not stopped"
page_shot finish
# Alt+S switches "start now" off: seen off before Return (pressed again, after
# a click on the window, when the press did not reach it).
press_until_checked alt+s '&Start IdleZarep now' 0 "the start-now choice did not switch off"
xdotool key Return
wait_exit "$setup" 30
[ "$exit_code" = 0 ] || fail "setup: exit code $exit_code"
# Setup has ended: a program it started would be running by now.
[ "$(program_processes)" = 0 ] || fail "the program started although the choice was off"
if logon_entry; then fail "the logon entry is still there although the choice was off"; fi

echo "-- in English with administrator rights where the desktop has none (setup's seam), for all users chosen on"
echo "   the scope page; the finish page has the shell start the program, with the desktop's rights"
(IDLEZAREP_SETUP_LIMIT=elevated exec "$WINE_RUN" "$INSTALLER" </dev/null >>"$E2E_WORK/setup.log" 2>&1) &
setup=$!
started_pids+=("$setup")
wait_page 'IdleZarep Setup' 'Welcome to IdleZarep Setup'
activate_setup
next_page 'IdleZarep Setup' 'Who uses IdleZarep' Return
all_users='For &anyone who uses this computer (all users)'
# This user has a copy of their own: the page starts at that scope.
probe wait-check 'IdleZarep Setup' "$all_users" 0 15000 || fail "the scope page does not start at this user's own copy"
press_until_checked alt+a "$all_users" 1 "all users could not be chosen"
# The folder page follows the choice: the all-users default.
next_page 'IdleZarep Setup' 'C:\Program Files\IdleZarep' Return
next_page 'IdleZarep Setup' 'Start IdleZarep when I &log on' Return
next_page 'IdleZarep Setup' 'Completing IdleZarep Setup' Return
xdotool key Return
wait_exit "$setup" 30
[ "$exit_code" = 0 ] || fail "setup for all users: exit code $exit_code"
machine_entry=$("$WINE_RUN" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\IdleZarep' /v InstallLocation \
  </dev/null 2>/dev/null | tr -d '\r')
[[ "$machine_entry" == *'C:\Program Files\IdleZarep' ]] || fail "no all-users Installed-apps entry for C:\Program Files\IdleZarep: $machine_entry"
[ -f "$("$WINE_RUN" winepath -u 'C:\Program Files\IdleZarep\IdleZarep.exe' </dev/null | tr -d '\r')" ] || fail "not installed into C:\Program Files\IdleZarep"
probe wait-window 20000 || fail "the finish page did not start the program"
started_by=$(probe parent | tr -d '\r')
[ "$started_by" = explorer.exe ] || fail "the finish page started the program through '$started_by', not through the shell"
echo PASS
