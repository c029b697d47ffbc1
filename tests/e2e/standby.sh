#!/usr/bin/env bash
# Time the program did not see, as a laptop in Modern Standby shows it: the
# system goes on working while it stops desktop programs. Here the running
# program is frozen (SIGSTOP to its Wine process) and thawed.
# With WorkTimeRemind=1 and RestTimeRemind=2:
#  1. Two minutes frozen without input are a break: after a minute of use
#     (and its reminder), the first minute of use after the freeze brings a
#     reminder that says one minute of use ("0小时1分钟"), read from another
#     process through the popup's accessible name; had the frozen minutes not
#     ended the stretch, it would say two.
#  2. The wake key: the display goes off (the power setting delivered as the
#     system does), the program is frozen for over two minutes, a key is
#     pressed while it is frozen (stamped as the session's input inside the
#     gap, as the key that wakes a laptop is), the display comes on, and the
#     program thaws. Its overdue tick takes the key for that minute's use and
#     the minutes with the display off for a break: its reminder says one
#     minute. Without the display's account the gap holds input, the stretch
#     goes on, and it says two.
# Every moment is taken from what the program did (its process's start, its
# window, its reminders), not from the clock alone: on a loaded machine a
# tick can come seconds late.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder standby)
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=2\r\n' >"$dir/LastCondition.ini"

start_program "$dir"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS  # the minute timer was armed before the window appeared
# ... and after the process started: tick k comes between created + 60 k
# and start + 60 k (Wine keeps a timer's phase when its ticks were missed).
created=$(($(started_at "$pid") - start))
focus_wine_desktop
# Wine runs the Windows process in the Linux process it was started as,
# renamed after the executable.
grep -q '^IdleZarep.exe' "/proc/$pid/comm" || fail "process $pid is $(cat "/proc/$pid/comm"), not IdleZarep.exe"

now() { echo $((SECONDS - start)); }
at() { while [ "$(now)" -lt "$1" ]; do sleep 0.5; done; }
i=0
move() {
  i=$((i + 1))
  xdotool mousemove $((200 + i % 40 * 5)) $((150 + i % 30 * 4))
}
move_until() {
  while [ "$(now)" -lt "$1" ]; do
    move
    sleep 0.5
  done
}

# The latest moment of tick k: once the program showed the reminder of the
# first tick at $tick1, tick k came no later than k - 1 minutes after it.
latest_tick() { [ -n "${tick1:-}" ] && echo $((tick1 + 60 * ($1 - 1))) || echo $((60 * $1)); }
earliest_tick() { echo $((created + 60 * $1)); }

# A minute of use: mouse moves inside the minute that ends with the first
# tick k whose minute has at least 10 s left after now, clear of the ticks'
# uncertain moments. Sets k.
use_minute() {
  local from to
  k=1
  while :; do
    from=$(($(latest_tick $((k - 1))) + 2))
    [ "$from" -ge "$(now)" ] || from=$(now)
    to=$(($(earliest_tick "$k") - 2))
    [ $((to - from)) -lt 10 ] || break
    k=$((k + 1))
  done
  echo "   moving the mouse from $from s to $to s, before tick $k"
  at "$from"
  move_until "$to"
}

# Watches the popups until $1 s or the first rise; keeps in `said` the
# accessible names of the popups on screen at that rise (a line each).
said=
wait_for_reminder() {
  said=
  watch_popups
  while [ "$(now)" -lt "$1" ]; do
    look_at_popups
    if [ ${#rises[@]} -gt 0 ]; then
      said=$(probe popup-names | tr -d '\r') || fail "the popups' names could not be read"
      return 0
    fi
    sleep 0.5
  done
  return 1
}
wait_popups_gone() {
  for _ in $(seq "$1"); do
    look_at_popups
    [ "$popups_now" = 0 ] && return 0
    sleep 1
  done
  return 1
}
# The session's last input time (GetLastInputInfo), as this prefix keeps it.
last_input_time() {
  local answer
  answer=$(probe last-input | tr -d '\r') || fail "the last input time could not be read"
  echo "${answer% *}"
}
# Every popup on screen says $1 minutes of use (a name is the title, then
# the reminder on a line of its own).
expect_said() {
  local line texts=0
  while IFS= read -r line; do
    [[ "$line" == *你已经连续使用电脑* ]] || continue
    texts=$((texts + 1))
    [[ "$line" == *你已经连续使用电脑0小时"$1"分钟，* ]] || fail "$2 (a popup says: $line)"
  done <<<"$said"
  [ "$texts" -gt 0 ] || fail "no popup's name says how long the stretch is: '$said'"
}

echo "== 1. frozen for two minutes without input"
echo "-- minute 1: mouse moves; its tick makes a stretch of one minute, and a reminder"
use_minute
[ "$k" = 1 ] || fail "the program took $((0 - created)) s to show its window: no room for minute 1's input"
wait_for_reminder $(($(latest_tick 1) + 60)) || fail "no reminder after a minute of use"
tick1=${rises[0]}
echo "   the reminder of tick 1 came at $tick1 s"
# Tick 1 has run (its reminder is up) and no input came since: the frozen
# time begins with the reminder still on screen.
sleep 20
freeze=$(now)
echo "-- frozen at $freeze s for 130 s without input"
kill -STOP "$pid"
at $((freeze + 130))
kill -CONT "$pid"
echo "-- thawed at $(now) s: the overdue tick counts the frozen minutes; the reminder of minute 1 goes"
wait_popups_gone 60 || fail "the reminder of minute 1 stayed on screen"

echo "-- a minute of use: its reminder says one minute, a new stretch"
use_minute
wait_for_reminder $(($(latest_tick "$k") + 30)) || fail "no reminder after a minute of use after the freeze"
echo "   the reminder at ${rises[0]} s says: $said"
expect_said 1 "the reminder does not say one minute of use: the frozen minutes did not end the stretch"

echo "== 2. the wake key: the display off, frozen, a key pressed while frozen, the display on, thawed"
wait_popups_gone 60 || fail "the reminder stayed on screen"
# Under Wine, memory can be given to a frozen program only while it runs.
off=$(probe display-setting 0 | tr -d '\r') || fail "could not write the display's off setting"
on=$(probe display-setting 1 | tr -d '\r') || fail "could not write the display's on setting"
window=${off% *}
probe post-power "$window" "${off#* }" || fail "could not post the display's off setting"
probe ping 20000 || fail "the program did not answer after the display went off"
input_before=$(last_input_time)
freeze=$(now)
echo "-- the display off; frozen at $freeze s for 130 s"
kill -STOP "$pid"
at $((freeze + 110))
echo "-- the wake key at $(now) s, while the program is frozen"
xdotool key shift
# Where the key went: the session of this prefix stamps it as input while
# the program is still frozen (after Wine has given up waiting on the
# frozen program's keyboard hook, two seconds a key event).
stamped=
for _ in $(seq 30); do
  input_now=$(last_input_time)
  [ "$input_now" != "$input_before" ] && stamped=1 && break
  sleep 0.5
done
[ -n "$stamped" ] || fail "the wake key was not stamped as the session's input while the program was frozen"
at $((freeze + 125))
probe post-power "$window" "${on#* }" || fail "could not post the display's on setting"
at $((freeze + 130))
kill -CONT "$pid"
thawed=$(now)
echo "-- thawed at $thawed s: the overdue tick takes the key for use, the dark minutes for a break"
wait_for_reminder $((thawed + 30)) ||
  fail "no reminder at the tick after the thaw: the wake key was not taken for the minute's use"
echo "   the reminder at ${rises[0]} s says: $said"
expect_said 1 "the reminder does not say one minute: the wake key hid the break the display reported"

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
