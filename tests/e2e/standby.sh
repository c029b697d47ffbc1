#!/usr/bin/env bash
# Time the program did not see: the running program is frozen (SIGSTOP to
# its Wine process) for two minutes without input, then thawed, as a laptop
# in Modern Standby stops desktop programs while the system itself goes on
# working. With WorkTimeRemind=2 and RestTimeRemind=2 that time is a break:
# after a minute of use before the freeze and one after it, the tick where
# the old stretch would have reached 2 minutes shows nothing, and the next
# one, the second minute of the new stretch, shows the reminder.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder standby)
printf '[ClockSet]\r\nWorkTimeRemind=2\r\nRestTimeRemind=2\r\n' >"$dir/LastCondition.ini"

start_program "$dir"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS  # the minute timer was armed just before the window appeared
focus_wine_desktop
# Wine runs the Windows process in the Linux process it was started as,
# renamed after the executable.
grep -q '^IdleZarep.exe' "/proc/$pid/comm" || fail "process $pid is $(cat "/proc/$pid/comm"), not IdleZarep.exe"

at() { while [ $((SECONDS - start)) -lt "$1" ]; do sleep 0.5; done; }
move_until() {
  local i=0
  while [ $((SECONDS - start)) -lt "$1" ]; do
    i=$((i + 1))
    xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4))
    sleep 0.5
  done
}
# Until $1 seconds after start, watching the popups; until $2 (if given)
# also moving the mouse.
watch_until() {
  local i=0
  while [ $((SECONDS - start)) -lt "$1" ]; do
    if [ $((SECONDS - start)) -lt "${2:-0}" ]; then
      i=$((i + 1))
      xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4))
    fi
    look_at_popups
    sleep 0.5
  done
}

echo "-- minute 1: mouse moves; its tick makes a stretch of one minute"
at 5
move_until 45
at 66

echo "-- frozen for two minutes without input"
kill -STOP "$pid"
at 186
kill -CONT "$pid"
echo "-- thawed: the overdue tick counts the frozen minutes; a minute of use follows"
at 190
watch_until 275 230
[ ${#rises[@]} -eq 0 ] || fail "a reminder came at ${rises[*]} s: the frozen minutes did not end the stretch"

echo "-- another minute of use: the new stretch reaches 2 minutes"
watch_until 330 290
[ ${#rises[@]} -eq 1 ] || fail "no reminder for the new stretch's second minute (rises: ${rises[*]:-none})"

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
