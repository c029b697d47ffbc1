#!/usr/bin/env bash
# The program in a folder whose name the system's code page cannot spell
# (张三; Wine's ANSI code page here is 1252), started from another working
# directory: its hook libraries load from there and see real input, it reads
# the settings beside itself (WorkTimeRemind=1: a reminder at the first tick,
# where the default would wait an hour), and StopRemind.exe from the same
# folder ends it with 0.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

keyboard_block=ZAREP_KeyboardHookDLL_442C0DB1
mouse_block=ZAREP_MouseHookDLL_442C0DB1
block() { probe block "$1" "$2" | tr -d '\r'; }

dir=$(fresh_folder 张三 "$E2E_BUILD/tools/StopRemind.exe")
printf '; settings of the test\r\n[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=5\r\n' >"$dir/LastCondition.ini"
other=$(mktemp -d "$E2E_WORK/cwd.XXXX")

start_program "$dir" "$other"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS  # the minute timer was armed just before the window appeared

echo "-- both hook libraries are loaded from the folder and enabled; no box"
if out=$(probe close-box Error "" 2000); then fail "a box was open"; fi
[[ "$out" != *"box found"* ]] || fail "a box was open"
block "$mouse_block" 0 >/dev/null || fail "no mouse block: the mouse library is not enabled"
block "$keyboard_block" 0 >/dev/null || fail "no keyboard block: the keyboard library is not enabled"

echo "-- real input reaches both libraries"
focus_wine_desktop
xdotool mousemove 300 200
sleep 0.3
xdotool mousemove 421 313
keys_before=$(block "$keyboard_block" 0)
xdotool key b
for _ in $(seq 50); do
  [ "$(block "$mouse_block" 8) $(block "$mouse_block" 12)" = "421 313" ] &&
    [ "$(block "$keyboard_block" 0)" -gt "$keys_before" ] && break
  sleep 0.2
done
[ "$(block "$mouse_block" 8) $(block "$mouse_block" 12)" = "421 313" ] || fail "the mouse move did not reach the library"
[ "$(block "$keyboard_block" 0)" -gt "$keys_before" ] || fail "the key press did not reach the library"
[ "$(block "$keyboard_block" 8)" = 0 ] || fail "the keyboard block holds a key code"

echo "-- key presses in the first minute bring a reminder at its tick (the settings were read)"
for _ in $(seq 20); do xdotool key --delay 50 a b c; sleep 0.5; done
reminded=
while [ $((SECONDS - start)) -lt 90 ]; do
  [ "$(probe count-popups | tr -d '\r')" -gt 0 ] && reminded=$((SECONDS - start)) && break
  sleep 1
done
[ -n "$reminded" ] || fail "no reminder within 90 s: the settings beside the program were not read"
echo "   reminder after $reminded s"

echo "-- StopRemind.exe from the same folder ends it; both exit with 0"
stop_code=0
"$WINE_RUN" "$dir/StopRemind.exe" </dev/null || stop_code=$?
[ "$stop_code" = 0 ] || fail "StopRemind.exe: exit code $stop_code, not 0"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"
echo PASS
