#!/usr/bin/env bash
# Time the program did not see: the running program is frozen (SIGSTOP to
# its Wine process) for two minutes without input, then thawed, as a laptop
# in Modern Standby stops desktop programs while the system itself goes on
# working. With WorkTimeRemind=2 and RestTimeRemind=2 that time is a break:
# after a minute of use before the freeze and one after it, the tick where
# the old stretch would have reached 2 minutes shows nothing, and the next
# one, the second minute of the new stretch, shows the reminder.
# Then wake_by_key: a laptop in Modern Standby woken by a key press, which is
# stamped as input just before the overdue tick; the display's off and on
# settings tell the program that the time between was a break all the same.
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
# Seconds since start at which the number of popups on screen rose.
rises=()
last=0
misses=0
# Until $1 seconds after start, watching the popups; until $2 (if given)
# also moving the mouse.
watch_until() {
  local i=0
  while [ $((SECONDS - start)) -lt "$1" ]; do
    if [ $((SECONDS - start)) -lt "${2:-0}" ]; then
      i=$((i + 1))
      xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4))
    fi
    local n
    # A look that Wine could not start (seen once on a loaded machine) is
    # skipped: the next one, half a second later, sees the same popups.
    if ! n=$(probe count-popups | tr -d '\r') || [ -z "$n" ]; then
      misses=$((misses + 1))
      [ "$misses" -lt 10 ] || fail "the popup count could not be read $misses times"
      sleep 0.5
      continue
    fi
    [ "$n" -gt "$last" ] && rises+=($((SECONDS - start)))
    last=$n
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

# The stretch stands at 2 minutes. One more minute of use makes it 3, so
# that a tick that took the wake key for use would make it 4, a multiple of
# WorkTimeRemind, and show a reminder at once. The display goes off and the
# program is frozen (as Modern Standby pauses it) for over two minutes; the
# wake key is pressed while it is frozen, and the display's "on" is waiting
# for it when it thaws. The overdue tick counts the two minutes off as a
# break: no reminder. The new stretch's second minute shows one.
wake_by_key() {
  echo "-- wake by key: a minute of use makes the stretch 3 minutes"
  move_until 355
  at 372  # past that minute's tick
  local off on window off_at
  # Under Wine, memory can be given to a frozen program only once it runs again.
  off=$(probe display-setting 0 | tr -d '\r') || fail "could not write the display's off setting"
  on=$(probe display-setting 1 | tr -d '\r') || fail "could not write the display's on setting"
  window=${off% *}
  probe post-power "$window" "${off#* }" || fail "could not post the display's off setting"
  probe ping 10000 || fail "the program did not answer after the display went off"
  off_at=$((SECONDS - start))
  echo "-- the display off, the program frozen for over two minutes"
  kill -STOP "$pid"
  # Wine holds a key back from a frozen program's low-level hook for up to
  # two seconds before it stamps it as the session's input: the key comes
  # well before the thaw, the display's "on" just before it.
  at $((off_at + 110))
  echo "-- the wake key, pressed while frozen; the display comes on"
  xdotool key shift
  at $((off_at + 128))
  probe post-power "$window" "${on#* }" || fail "could not post the display's on setting"
  at $((off_at + 130))
  kill -CONT "$pid"
  local thawed=$((SECONDS - start))
  rises=()
  watch_until $((thawed + 20))
  [ ${#rises[@]} -eq 0 ] || fail "a reminder came at ${rises[*]} s: the wake key hid the break the display reported"
  # Seventy seconds of use hold one or two ticks: the new stretch reaches 2
  # minutes (a reminder), perhaps 3, never 4 (another reminder).
  echo "-- a new stretch: its second minute shows the reminder"
  watch_until $((thawed + 100)) $((thawed + 90))
  [ ${#rises[@]} -eq 1 ] || fail "expected one reminder in the new stretch (rises: ${rises[*]:-none})"
}
wake_by_key

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
