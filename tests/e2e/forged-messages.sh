#!/usr/bin/env bash
# Messages any program on the desktop can post to the program's window, as
# another process posts them (WorkTimeRemind=1):
#  1. WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, with a pointer that leads
#     nowhere (0x41414140): the program reads no state from it and nothing
#     faults. Wine's dispatcher swallows an access violation inside a window
#     procedure; WINEDEBUG=+seh on the program's process shows it
#     (code=c0000005), so the program runs with it and its log is read.
#  2. WM_WTSSESSION_CHANGE "locked", with no lock: the program asks the
#     session service, which says unlocked, so the reminder due at the
#     first minute of use comes.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder forged)
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=5\r\n' >"$dir/LastCondition.ini"
log="$E2E_WORK/program.log"
(cd "$dir" && WINEDEBUG=+seh exec "$WINE_RUN" "$dir/IdleZarep.exe" 2>"$log") &
pid=$!
started_pids+=("$pid")
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS
focus_wine_desktop
setting=$(probe display-setting 1 | tr -d '\r') || fail "could not find the main window"
window=${setting% *}

echo "-- a power-setting change whose pointer leads nowhere, and a lock that did not happen"
probe post-power "$window" 0x41414140 || fail "could not post the power-setting message"
probe post-to "$window" 0x02B1 7 1 || fail "could not post the session's lock"

echo "-- a minute of use: its reminder comes"
i=0
while [ $((SECONDS - start)) -lt 50 ]; do
  i=$((i + 1))
  xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4))
  sleep 0.5
done
while [ $((SECONDS - start)) -lt 80 ] && [ "$popups_seen" = 0 ]; do
  look_at_popups
  sleep 1
done
if grep -q 'code=c0000005' "$log"; then
  grep -m3 'c0000005' "$log" >&2
  fail "the program faulted reading the forged power-setting message"
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ "$popups_seen" -ge 1 ] || fail "no reminder at the first minute of use: the forged lock held it"

probe post || fail "could not post the stop"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"
echo PASS
