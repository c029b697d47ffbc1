#!/usr/bin/env bash
# Time the program did not see: the running program is frozen (SIGSTOP to
# its Wine process) for two minutes without input, then thawed, as a laptop
# in Modern Standby stops desktop programs while the system itself goes on
# working. With WorkTimeRemind=1 and RestTimeRemind=2 that time is a break:
# after a minute of use before the freeze (and its reminder), the first
# minute of use after it brings a reminder that says one minute of use
# ("0小时1分钟"), read from another process through the popup's accessible
# name; had the frozen minutes not ended the stretch, it would say two.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder standby)
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=2\r\n' >"$dir/LastCondition.ini"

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
# also moving the mouse. Keeps in `said` the accessible names of the popups
# on screen when their number first rose.
said=
watch_until() {
  local i=0
  while [ $((SECONDS - start)) -lt "$1" ]; do
    if [ $((SECONDS - start)) -lt "${2:-0}" ]; then
      i=$((i + 1))
      xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4))
    fi
    look_at_popups
    if [ ${#rises[@]} -gt 0 ] && [ -z "$said" ]; then
      said=$(probe popup-names | tr -d '\r') || fail "the popups' names could not be read"
    fi
    sleep 0.5
  done
}

echo "-- minute 1: mouse moves; its tick makes a stretch of one minute, and a reminder"
at 5
move_until 45
at 66

echo "-- frozen for two minutes without input"
kill -STOP "$pid"
at 186
kill -CONT "$pid"
echo "-- thawed: the overdue tick counts the frozen minutes; the reminder of minute 1 goes"
for _ in $(seq 60); do
  look_at_popups
  [ "$popups_now" = 0 ] && break
  sleep 1
done
[ "$popups_now" = 0 ] || fail "the reminder of minute 1 stayed on screen"
watch_popups

echo "-- a minute of use: its reminder says one minute, a new stretch"
at 190
watch_until 275 230
[ ${#rises[@]} -eq 1 ] || fail "expected one reminder after a minute of use (rises: ${rises[*]:-none})"
echo "   the reminder at ${rises[0]} s says: $said"
[[ "$said" == *你已经连续使用电脑0小时1分钟，* ]] ||
  fail "the reminder does not say one minute of use: the frozen minutes did not end the stretch"

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
