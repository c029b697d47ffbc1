#!/usr/bin/env bash
# Real mouse moves and key presses (xdotool, through the Wine desktop) reach
# a real mouse client and a real keyboard client through our libraries.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

keyboard_block=ZAREP_KeyboardHookDLL_442C0DB1
dir=$(fresh_folder hooks-input "$E2E_BUILD/tests/e2e/e2e_hookwatch.exe")
log="$dir/hookwatch.log"
(cd "$dir" && exec "$WINE_RUN" "$dir/e2e_hookwatch.exe") &
watch_pid=$!
started_pids+=("$watch_pid")

echo "-- both clients start with our libraries"
wait_line "$log" 30 '^started' || fail "the watcher did not start"
grep -q '^started 1 1' "$log" || fail "a client did not start: $(cat "$log")"

echo "-- mouse moves arrive as OnMouseEvent(WM_MOUSEMOVE, X, Y)"
focus_wine_desktop
xdotool mousemove 300 200
sleep 0.3
xdotool mousemove 421 313
wait_line "$log" 10 '^mouse 512 421 313$' || fail "no mouse event at 421,313: $(tail -5 "$log")"

echo "-- a key press arrives as OnKeyDown, its release as OnKeyUp, each saying only that a key was used"
xdotool key a
wait_line "$log" 10 '^keydown 0$' || fail "no key-down of A: $(tail -5 "$log")"
wait_line "$log" 10 '^keyup 0$' || fail "no key-up of A: $(tail -5 "$log")"
! grep -q '^box' "$log" || fail "a box was shown: $(grep '^box' "$log")"

echo "-- typed keys are counted in the keyboard block, but another process finds no key code there"
block() { probe block "$keyboard_block" "$1" | tr -d '\r'; }
before=$(block 0)
xdotool key p a s w o r d 7
for _ in $(seq 50); do
  [ "$(block 0)" -ge $((before + 16)) ] && break
  sleep 0.2
done
[ "$(block 0)" -ge $((before + 16)) ] || fail "not every press and release was counted: $before, then $(block 0)"
[ "$(block 4) $(block 8)" = "0 0" ] || fail "the block holds more than the count: $(block 4) $(block 8)"
! grep -Eq '^key(down|up) [^0]' "$log" || fail "a key code reached the client: $(grep -E '^key(down|up) [^0]' "$log")"

echo "-- the clients stop cleanly"
touch "$dir/hookwatch.stop"
wait_exit "$watch_pid" 20
[ "$exit_code" = 0 ] || fail "watcher exit code $exit_code"
grep -q '^stopped' "$log" || fail "watcher did not stop"
echo PASS
