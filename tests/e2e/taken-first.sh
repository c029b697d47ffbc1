#!/usr/bin/env bash
# Names that another program takes first (WorkTimeRemind=1):
#  1. Both hook libraries' blocks, made open to everyone: the libraries
#     refuse them, which the program takes as a failed start (no box); the
#     other program's blocks get nothing, the check tool says they were
#     taken, and the session's last input still counts: a minute of use
#     brings its reminder.
#  2. The single-instance marker's name, taken by an event: the first start
#     runs all the same, and a second start from the same file finds it by
#     its main form and ends at once (exit 0), with no second window.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

squatter_exe="$E2E_BUILD/tests/e2e/e2e_squatter.exe"
dir=$(fresh_folder taken "$E2E_BUILD/tools/IdleZarepCheck.exe")
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=5\r\n' >"$dir/LastCondition.ini"
mouse_block=ZAREP_MouseHookDLL_442C0DB1
keyboard_block=ZAREP_KeyboardHookDLL_442C0DB1
hold() {  # what log
  "$WINE_RUN" "$squatter_exe" "$1" 600000 >"$2" 2>&1 &
  squatter=$!
  started_pids+=("$squatter")
  wait_line "$2" 30 '^held' || fail "the other program could not take the names ($(cat "$2"))"
}
release() {
  kill "$squatter" 2>/dev/null || true
  wait "$squatter" 2>/dev/null || true
}
count_windows() { probe count-windows | tr -d '\r'; }

echo "== 1. the hook libraries' blocks, made first and open to everyone"
hold blocks "$E2E_WORK/blocks.log"
start_program "$dir"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS
focus_wine_desktop
for text in "cannot create share memory!" "cannot map share memory!"; do
  probe close-box Error "$text" 2000 && fail "a box: $text"
done
check=$("$WINE_RUN" "$dir/IdleZarepCheck.exe" </dev/null 2>/dev/null | tr -d '\r')
for label in "Mouse block" "Keyboard block"; do
  line=$(grep "^$label: " <<<"$check") || fail "the check says nothing of the $label"
  echo "   $line"
  [[ "$line" == "$label: taken by another program: "* ]] || fail "the check does not say the $label was taken"
done
i=0
while [ $((SECONDS - start)) -lt 50 ]; do
  i=$((i + 1))
  xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4)) key --delay 20 a
  sleep 0.5
done
for block in "$mouse_block" "$keyboard_block"; do
  written=$(probe block "$block" 0 | tr -d '\r') || fail "the other program's $block is gone"
  [ "$written" = 0 ] || fail "the hook library wrote $written events into the other program's $block"
done
while [ $((SECONDS - start)) -lt 80 ] && [ "$popups_seen" = 0 ]; do
  look_at_popups
  sleep 1
done
[ "$popups_seen" -ge 1 ] || fail "no reminder at the first minute of use: the unseen input did not count"
probe post || fail "could not post the stop"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"
release

echo "== 2. the single-instance marker's name, taken by an event"
hold event "$E2E_WORK/event.log"
start_program "$dir"
first=$program_pid
probe wait-window 20000 || fail "the first start did not run"
start_program "$dir"
second=$program_pid
wait_exit "$second" 20
[ "$exit_code" = 0 ] || fail "the second start went on (exit code $exit_code)"
[ "$(count_windows)" = 1 ] || fail "$(count_windows) main windows"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
probe post || fail "could not post the stop"
wait_exit "$first" 20
[ "$exit_code" = 0 ] || fail "the first copy's exit code is $exit_code, not 0"
release
echo PASS
