#!/usr/bin/env bash
# A reminder waits while a borderless window covers the whole screen, and
# does not wait for ever:
#  1. WorkTimeRemind=2: the reminder due at minute 2 waits behind the window;
#     the window closes, input goes on, and a popup comes at minute 3, when
#     none is due: it can only be the one held.
#  2. WorkTimeRemind=1: the window stays in front; the reminder of minute 1
#     waits, and at minute 2, the next one due, a popup comes anyway.
# (reminder.sh shows the plain case.)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

# Starts the program from a fresh folder with `work` minutes between
# reminders and a full-screen window in front of it; sets pid, screen, stop,
# start and created. The program's minute timer starts between its process's
# start and its window's: tick k comes no earlier than `created` + 60 k and
# no later than `start` + 60 k (on this script's clock, from `start`), however
# long a loaded machine takes to start it.
start_behind_window() {
  local name=$1 work=$2 dir log
  dir=$(fresh_folder "$name" "$E2E_BUILD/tests/e2e/e2e_fullscreen.exe")
  printf '[ClockSet]\r\nWorkTimeRemind=%s\r\nRestTimeRemind=5\r\n' "$work" >"$dir/LastCondition.ini"
  stop="$dir/stop"
  log="$E2E_WORK/$name.log"
  start_program "$dir"
  pid=$program_pid
  probe wait-window 20000 || fail "main window did not appear"
  start=$SECONDS
  created=$(($(started_at "$pid") - start))
  focus_wine_desktop
  "$WINE_RUN" "$dir/e2e_fullscreen.exe" "Z:${stop//\//\\}" >"$log" 2>&1 &
  screen=$!
  started_pids+=("$screen")
  wait_line "$log" 30 '^front' || fail "the full-screen window did not come to the front"
  watch_popups
}

# Types until `until` seconds after start, noting the seconds at which the
# number of popups on screen rose.
type_until() {
  while [ $((SECONDS - start)) -lt "$1" ]; do
    xdotool key --delay 50 a b c
    look_at_popups
    sleep 1
  done
}

close_window() {
  touch "$stop"
  wait_exit "$screen" 20
  [ "$exit_code" = 0 ] || fail "the full-screen window did not close (exit code $exit_code)"
}

stop_program() {
  probe post || fail "could not post"
  wait_exit "$pid" 20
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
}

echo "== held, then shown once the window has closed (WorkTimeRemind=2)"
start_behind_window held 2
echo "-- minutes 1 and 2: input while the full-screen window is in front: no popup at the due tick"
type_until 130
[ ${#rises[@]} -eq 0 ] || fail "a popup came up over the full-screen window (at ${rises[*]} s)"
echo "-- the window closes; minute 3, none due: the held reminder comes, once"
close_window
type_until 190
[ ${#rises[@]} -eq 1 ] || fail "expected one popup after the window closed (rises: ${rises[*]:-none})"
[ "${rises[0]}" -ge $((created + 180)) ] || fail "the popup came at ${rises[0]} s, before the minute-3 tick"
stop_program

echo "== the next one due comes over the window (WorkTimeRemind=1)"
start_behind_window ceiling 1
echo "-- minute 1: held behind the window"
type_until 70
[ ${#rises[@]} -eq 0 ] || fail "a popup came up over the full-screen window at the first due tick"
echo "-- minute 2: due again while one is held: shown, the window still in front"
type_until 130
[ ${#rises[@]} -eq 1 ] || fail "expected one popup at the second due tick (rises: ${rises[*]:-none})"
[ "${rises[0]}" -ge $((created + 120)) ] || fail "the popup came at ${rises[0]} s, before the second due tick"
kill -0 "$screen" 2>/dev/null || fail "the full-screen window closed by itself"
close_window
stop_program
echo PASS
