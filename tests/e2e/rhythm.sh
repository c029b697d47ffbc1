#!/usr/bin/env bash
# The person's own rhythm through the real program, with real input:
#  1. [Quiet] Programs names the program whose ordinary window is in front
#     (WorkTimeRemind=2): the reminder due at minute 2 waits, and the check
#     names that program and says that it holds one; the window closes and
#     at minute 3, when none is due, the held reminder comes.
#  2. WorkTimeRemind=2 and RepeatRemind=1 inside the working hours: a
#     reminder at minute 2 and its repeat at minute 3; then the hours are set
#     to end (the file changes) and the one due at minute 4 does not come.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

# Starts the program from `dir`; sets pid, start and created. Tick k comes
# no earlier than `created` + 60 k and no later than `start` + 60 k.
start_counting() {
  start_program "$1"
  pid=$program_pid
  probe wait-window 20000 || fail "main window did not appear"
  start=$SECONDS
  created=$(($(started_at "$pid") - start))
  focus_wine_desktop
  watch_popups
}

# Types until `until` seconds after start, noting when popups came up.
type_until() {
  while [ $((SECONDS - start)) -lt "$1" ]; do
    xdotool key --delay 50 a b c
    look_at_popups
    sleep 1
  done
}

stop_program() {
  probe post || fail "could not post"
  wait_exit "$pid" 20
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
}

echo "== a program named in [Quiet] Programs holds the reminder while its window is in front"
dir=$(fresh_folder quiet "$E2E_BUILD/tools/IdleZarepCheck.exe")
cp "$E2E_BUILD/tests/e2e/e2e_fullscreen.exe" "$dir/Presenter.exe"
printf '[ClockSet]\r\nWorkTimeRemind=2\r\nRestTimeRemind=5\r\n[Quiet]\r\nPrograms=notepad.exe;presenter\r\n' \
  >"$dir/LastCondition.ini"
stop="$dir/stop"
start_counting "$dir"
"$WINE_RUN" "$dir/Presenter.exe" "Z:${stop//\//\\}" window >"$E2E_WORK/presenter.log" 2>&1 &
presenter=$!
started_pids+=("$presenter")
wait_line "$E2E_WORK/presenter.log" 30 '^front' || fail "the presenter's window did not come to the front"
echo "-- the check names the program in front, and its window is no full-screen one"
check=$("$WINE_RUN" "$dir/IdleZarepCheck.exe" </dev/null 2>/dev/null | tr -d '\r')
grep -q '^Program in front: Presenter.exe, named by \[Quiet\] Programs: a reminder waits, at most until the next one is due  \[' <<<"$check" ||
  fail "the check's line: $(grep '^Program in front' <<<"$check")"
grep -q '^Foreground window: Presenter.exe, not maximised, does not cover its monitor  \[' <<<"$check" ||
  fail "the check's line: $(grep '^Foreground window' <<<"$check")"
echo "-- minutes 1 and 2: input while it is in front: no popup at the due tick"
type_until 130
[ ${#rises[@]} -eq 0 ] || fail "a popup came up over the presenter's window (at ${rises[*]} s)"
echo "-- the window closes; minute 3, none due: the held reminder comes, once"
touch "$stop"
wait_exit "$presenter" 20
[ "$exit_code" = 0 ] || fail "the presenter's window did not close (exit code $exit_code)"
type_until 190
[ ${#rises[@]} -eq 1 ] || fail "expected one popup after the window closed (rises: ${rises[*]:-none})"
[ "${rises[0]}" -ge $((created + 180)) ] || fail "the popup came at ${rises[0]} s, before the minute-3 tick"
stop_program

echo "== the repeat inside the working hours, and nothing once they end"
# Whole hours around the hour now, and two hours on: the run cannot cross
# the edge of either (a range may pass midnight).
hour=$((10#$(date +%H)))
hours_file() {
  printf '[ClockSet]\r\nWorkTimeRemind=2\r\nRestTimeRemind=5\r\nRepeatRemind=1\r\n[Hours]\r\nTimes=%02d:00-%02d:00\r\n' \
    $(((hour + $1) % 24)) $(((hour + $2) % 24)) >"$dir/LastCondition.ini"
}
hours_file 23 2
start_counting "$dir"
echo "-- minute 2: the reminder; minute 3: its repeat"
type_until 130
[ ${#rises[@]} -eq 1 ] || fail "expected the reminder of minute 2 (rises: ${rises[*]:-none})"
while [ ${#rises[@]} -lt 2 ] && [ $((SECONDS - start)) -lt 190 ]; do type_until $((SECONDS - start + 1)); done
[ ${#rises[@]} -eq 2 ] || fail "no repeat at minute 3 (rises: ${rises[*]})"
[ "${rises[1]}" -ge $((created + 180)) ] || fail "the repeat came at ${rises[1]} s, before the minute-3 tick"
echo "-- the working hours now end before minute 4: its reminder does not come"
hours_file 2 3
type_until 250
[ ${#rises[@]} -eq 2 ] || fail "a reminder came outside the working hours (rises: ${rises[*]})"
stop_program
echo PASS
