#!/usr/bin/env bash
# The whole program with our hook libraries and real X input: a minute
# without input shows nothing; a minute with only key presses, and one with
# only mouse moves, each bring a reminder at their tick (WorkTimeRemind=1).
# Started from another working directory, it reads the settings beside itself.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder reminder)
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=5\r\n' >"$dir/LastCondition.ini"
other=$(mktemp -d "$E2E_WORK/cwd.XXXX")
printf '[ClockSet]\r\nWorkTimeRemind=60\r\n' >"$other/LastCondition.ini"

start_program "$dir" "$other"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS  # the minute timer was armed just before the window appeared
focus_wine_desktop

# Notes in rises the seconds since start at which popups came up.
watch_until() {
  while [ $((SECONDS - start)) -lt "$1" ]; do
    look_at_popups
    sleep 1
  done
}

echo "-- minute 1: no input"
watch_until 70
[ ${#rises[@]} -eq 0 ] || fail "a reminder came without input"

echo "-- minute 2: key presses only"
for _ in $(seq 20); do xdotool key --delay 50 a b c; sleep 0.5; done
watch_until 130
[ ${#rises[@]} -eq 1 ] || fail "no reminder after a minute of key presses (rises: ${rises[*]:-none})"

echo "-- the popup sits at the bottom-right of the work area"
read -r _ _ wr wb <<<"$(probe workarea | tr -d '\r')"
read -r _ _ pr pb <<<"$(probe popup-rect | head -1 | tr -d '\r')" || true
[ "${pr:-}" = "$wr" ] || fail "popup's right edge ${pr:-none} is not the work area's $wr"
[ "${pb:-}" = "$wb" ] || fail "popup's bottom edge ${pb:-none} is not the work area's $wb"

echo "-- minute 3: mouse moves only (the popup of minute 2 slides away meanwhile)"
for i in $(seq 40); do xdotool mousemove $((100 + i * 5)) $((100 + i * 3)); sleep 0.3; done
watch_until 190
[ ${#rises[@]} -eq 2 ] || fail "no reminder after a minute of mouse moves (rises: ${rises[*]})"

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
