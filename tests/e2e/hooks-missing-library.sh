#!/usr/bin/env bash
# The program with IdleMouse.dll missing: the box names it, the test closes
# it, and the program goes on with its keyboard library, which sees real keys.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

keyboard_block=ZAREP_KeyboardHookDLL_442C0DB1
mouse_block=ZAREP_MouseHookDLL_442C0DB1
dir=$(fresh_folder missing-library)
rm "$dir/IdleMouse.dll"
start_program "$dir"
pid=$program_pid

echo "-- the box \"IdleMouse.dll library could not be loaded !\" titled \"Error\" appears; the test closes it"
probe close-box Error "IdleMouse.dll library could not be loaded !" 30000 || fail "no such box"

echo "-- the program goes on: main window made, no further box"
probe wait-window 20000 || fail "main window did not appear after the box"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
if out=$(probe close-box Error "" 2000); then fail "a second box was open"; fi
[[ "$out" != *"box found"* ]] || fail "a second box was open"

echo "-- its keyboard library is loaded and enabled, its mouse library is not"
probe block "$keyboard_block" 0 >/dev/null || fail "no keyboard block: the keyboard library is not enabled"
if probe block "$mouse_block" 0 >/dev/null; then fail "a mouse block exists"; fi

echo "-- a real key press reaches the program's keyboard library"
before=$(probe block "$keyboard_block" 0 | tr -d '\r')
focus_wine_desktop
xdotool key b
for _ in $(seq 50); do
  [ "$(probe block "$keyboard_block" 0 | tr -d '\r')" -gt "$before" ] && break
  sleep 0.2
done
[ "$(probe block "$keyboard_block" 0 | tr -d '\r')" -gt "$before" ] || fail "the key press did not reach the library"
[ "$(probe block "$keyboard_block" 8 | tr -d '\r')" = 0 ] || fail "the block holds a key code"

echo "-- it still ends cleanly"
probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
