#!/usr/bin/env bash
# A reminder waits while a full-screen program is in front (WorkTimeRemind=1):
# the due tick shows no popup; once the window has closed and input goes
# on, the next tick shows it, once. (reminder.sh shows the plain case.)
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder fullscreen "$E2E_BUILD/tests/e2e/e2e_fullscreen.exe")
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=5\r\n' >"$dir/LastCondition.ini"
stop="$dir/stop"
log="$E2E_WORK/fullscreen.log"

start_program "$dir"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS  # the minute timer was armed just before the window appeared
focus_wine_desktop

"$WINE_RUN" "$dir/e2e_fullscreen.exe" "Z:${stop//\//\\}" >"$log" 2>&1 &
screen=$!
started_pids+=("$screen")
wait_line "$log" 30 '^front' || fail "the full-screen window did not come to the front"

# Types until `until` seconds after start, watching the popups.
most=0
type_until() {
  while [ $((SECONDS - start)) -lt "$1" ]; do
    xdotool key --delay 50 a b c
    local n
    n=$(probe count-popups | tr -d '\r')
    [ "$n" -gt "$most" ] && most=$n
    sleep 1
  done
}

echo "-- minute 1: input while the full-screen window is in front: no popup at the tick"
type_until 70
[ "$most" -eq 0 ] || fail "a popup came up over the full-screen window"

echo "-- the window closes; minute 2: input goes on and the held reminder comes, once"
touch "$stop"
wait_exit "$screen" 20
[ "$exit_code" = 0 ] || fail "the full-screen window did not close (exit code $exit_code)"
type_until 130
[ "$most" -eq 1 ] || fail "expected one popup after the window closed, saw at most $most"

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
