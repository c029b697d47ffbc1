#!/usr/bin/env bash
# A pause asked for from a second start: IdleZarep.exe --pause MINUTES and
# --resume hand the request to the running copy and end, with 0 when it
# took it, 1 when none runs (none is started), 2 for arguments they cannot
# read (nothing changes) and 3 when a copy runs but does not take it. The
# person sees a confirmation in a popup, named for screen readers by its
# text, which goes by itself; IdleZarepCheck.exe shows the pause, and its
# watch a pause starting and ending.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

check_exe="$E2E_BUILD/tools/IdleZarepCheck.exe"
stubborn_exe="$E2E_BUILD/tests/e2e/e2e_stubborn.exe"
# A blank in the folder's name: the Start-menu entries' quoted path below.
dir=$(fresh_folder "pause with blank" "$check_exe")
bad_arguments=("--pause" "--pause 0" "--pause 1441" "--pause abc" "--pause 12abc" "--pause 99999999999999999999"
  "--pause -5" "--pause 60 60" "--resume now" "--stop" "/pause 60" "60")

# Runs a second start with the given arguments, with a limit so that a
# start that waits fails the scenario instead of hanging it; sets start_code.
second_start() {
  start_code=0
  timeout 60 "$WINE_RUN" "$dir/IdleZarep.exe" "$@" </dev/null >/dev/null 2>&1 || start_code=$?
  echo "   IdleZarep.exe $*: exit $start_code"
}
# As second_start, but the arguments are one word that the shell splits.
second_start_words() {
  # shellcheck disable=SC2086  # the words are the arguments
  second_start $1
}
run_check() {
  check_output=$("$WINE_RUN" "$dir/IdleZarepCheck.exe" </dev/null 2>/dev/null | tr -d '\r')
}
pause_line() { run_check && grep '^Reminders paused: ' <<<"$check_output"; }
# The wall clock's hh:mm $1 minutes from now, before and after a step
# (the minute may turn in between): sets clock_before; clock_after is read by
# clock_matches.
clock_before=
clock_matches() {  # text minutes
  local after
  after=$(date -d "+$2 min" +%H:%M)
  [[ "$1" == *"$clock_before"* ]] || [[ "$1" == *"$after"* ]]
}

echo "-- no copy running: a request starts none and ends with 1; bad arguments end with 2"
probe wait-gone 1000 || fail "a program is running before the test"
second_start --pause 60
[ "$start_code" = 1 ] || fail "--pause with no copy: exit $start_code, not 1"
second_start --resume
[ "$start_code" = 1 ] || fail "--resume with no copy: exit $start_code, not 1"
second_start --pause 0
[ "$start_code" = 2 ] || fail "--pause 0 with no copy: exit $start_code, not 2"
probe wait-gone 500 || fail "a request started a copy"

echo "-- a copy runs: bad arguments end with 2 and change nothing"
start_program "$dir"
running=$program_pid
probe wait-window 20000 || fail "main window did not appear"
for args in "${bad_arguments[@]}"; do
  second_start_words "$args"
  [ "$start_code" = 2 ] || fail "'$args': exit $start_code, not 2"
done
[ "$(pause_line)" = "Reminders paused: no  [WM_COPYDATA: answer 1]" ] || fail "after bad arguments: $(pause_line)"
[ "$(popup_count)" = 0 ] || fail "a popup came after bad arguments"
{ kill -0 "$running" 2>/dev/null && probe wait-window 1000; } || fail "the copy ended after bad arguments"

echo "-- --pause 60: taken (0), confirmed in a popup with the end's time, seen by the check"
clock_before=$(date -d "+60 min" +%H:%M)
second_start --pause 60
[ "$start_code" = 0 ] || fail "--pause 60: exit $start_code, not 0"
wait_popup_saying "提醒已暂停，" 20
confirmation=$(grep -F "提醒已暂停，" <<<"$said")
[[ "$confirmation" =~ ^提醒已暂停，(明天\ )?[0-2][0-9]:[0-5][0-9]\ 恢复$ ]] || fail "confirmation '$confirmation'"
clock_matches "$confirmation" 60 || fail "'$confirmation' is not an hour from now ($clock_before)"
[ "$(head -1 <<<"$said")" = "健康提示" ] || fail "the popup's name does not begin with its title: '$said'"
[ "$(probe popup-text | tr -d '\r')" = "健康提示" ] || fail "the popup's window text is not its title"
sleep 2  # at full height
import -window root "$E2E_WORK/pause-confirmation.png" || fail "no screenshot"
echo "   screenshot: $E2E_WORK/pause-confirmation.png"
line=$(pause_line)
[[ "$line" =~ ^"Reminders paused: yes, until "(tomorrow\ )?[0-2][0-9]:[0-5][0-9]" ("(59|60)" min "[0-5][0-9]" s left)  [WM_COPYDATA: answer "[0-9]+"]"$ ]] ||
  fail "check: '$line'"
clock_matches "$line" 60 || fail "'$line' is not an hour from now"

echo "-- the watch: a resume ends the pause, a new one starts it; each confirmation comes and goes"
watch_log="$E2E_WORK/watch.txt"
("$WINE_RUN" "$dir/IdleZarepCheck.exe" --watch 2 </dev/null >"$watch_log" 2>/dev/null) &
watch_pid=$!
started_pids+=("$watch_pid")
wait_watch() {
  for _ in $(seq $(($2 * 10))); do
    tr -d '\r' <"$watch_log" 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.1
  done
  fail "the watch did not print '$1' within $2 s:
$(cat "$watch_log")"
}
wait_watch '^Reminders paused: yes, until ' 30
second_start --resume
[ "$start_code" = 0 ] || fail "--resume: exit $start_code, not 0"
wait_popup_saying "提醒已恢复" 20
time_re='[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
wait_watch "^$time_re  pause ended: reminders again  \[WM_COPYDATA: answer 1\]" 20
[ "$(pause_line)" = "Reminders paused: no  [WM_COPYDATA: answer 1]" ] || fail "after --resume: $(pause_line)"
clock_before=$(date -d "+5 min" +%H:%M)
second_start --pause 5
[ "$start_code" = 0 ] || fail "--pause 5: exit $start_code, not 0"
wait_watch "^$time_re  pause started: reminders held until \(tomorrow \)\?[0-2][0-9]:[0-5][0-9] ([45] min [0-5][0-9] s left)  \[WM_COPYDATA: answer [0-9]*\]" 20
clock_matches "$(grep 'pause started' "$watch_log")" 5 || fail "the watch's end is not 5 minutes from now"
# A new pause replaces the running one.
second_start --pause 30
[ "$start_code" = 0 ] || fail "--pause 30: exit $start_code, not 0"
wait_watch "^$time_re  pause replaced: reminders held until \(tomorrow \)\?[0-2][0-9]:[0-5][0-9] (\(29\|30\) min [0-5][0-9] s left)" 20
# The confirmations go by themselves after their time, like reminders.
for _ in $(seq 120); do
  [ "$(popup_count)" = 0 ] && break
  sleep 1
done
[ "$(popup_count)" = 0 ] || fail "the confirmations are still on screen after two minutes"
wait_exit "$watch_pid" 120
[ "$exit_code" = 0 ] || fail "the watch's exit code is $exit_code"

echo "-- as a Start-menu entry starts it: a quoted path with a blank, then the arguments"
# The running copy's own file: a second start hands its request only to the
# copy run from the same IdleZarep.exe.
blank_win=$("$WINE_RUN" winepath -w "$dir" </dev/null 2>/dev/null | tr -d '\r')
for case in "--pause 10|0" "--pause 1441|2" " --resume |0" "--resume --resume|2"; do
  args=${case%|*}
  code=0
  probe run "\"$blank_win\\IdleZarep.exe\" $args" >/dev/null 2>&1 || code=$?
  echo "   \"$blank_win\\IdleZarep.exe\" $args: exit $code"
  [ "$code" = "${case#*|}" ] || fail "'$args' after a quoted path: exit $code, not ${case#*|}"
done
[ "$(pause_line)" = "Reminders paused: no  [WM_COPYDATA: answer 1]" ] || fail "after the quoted starts: $(pause_line)"

echo "-- a copy that does not answer: the start gives up after its wait and ends with 3"
kill -STOP "$running"
start=$SECONDS
second_start --resume
kill -CONT "$running"
[ "$start_code" = 3 ] || fail "a stopped copy: exit $start_code, not 3"
[ $((SECONDS - start)) -lt 30 ] || fail "the start waited $((SECONDS - start)) s"
probe post || fail "could not post the stop"
wait_exit "$running" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"

echo "-- another program's window of the main form's class and text: not asked, no copy runs: 1"
(exec "$WINE_RUN" "$stubborn_exe") &
stubborn=$!
started_pids+=("$stubborn")
probe wait-window 20000 || fail "stand-in window did not appear"
second_start --pause 60
[ "$start_code" = 1 ] || fail "another program's window: exit $start_code, not 1"
kill "$stubborn"
wait_exit "$stubborn" 20

echo "-- a copy run from the same file that knows no requests (one started before an upgrade): 3"
# The stand-in runs from the folder's IdleZarep.exe; then the program's file
# takes that name again, as an upgrade puts a new file in place.
mv "$dir/IdleZarep.exe" "$E2E_WORK/IdleZarep.exe.program"
cp "$stubborn_exe" "$dir/IdleZarep.exe"
(exec "$WINE_RUN" "$dir/IdleZarep.exe") &
stubborn=$!
started_pids+=("$stubborn")
probe wait-window 20000 || fail "stand-in window did not appear"
mv "$E2E_WORK/IdleZarep.exe.program" "$dir/IdleZarep.exe"
second_start --pause 60
[ "$start_code" = 3 ] || fail "a copy that refuses: exit $start_code, not 3"
kill "$stubborn"
wait_exit "$stubborn" 20
echo PASS
