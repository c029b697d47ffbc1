#!/usr/bin/env bash
# The state on request: IdleZarep.exe --status asks the running copy, which
# shows in a popup (said to screen readers as an alert) how long the person
# has been at the computer and when the next reminder comes, or why none
# does; the start ends with 0. With no copy running, the start itself says
# so in a popup of the same look and ends with 1 once the popup has gone.
# IdleZarepCheck.exe prints the same facts.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

check_exe="$E2E_BUILD/tools/IdleZarepCheck.exe"
dir=$(fresh_folder status "$check_exe")

run_check() {
  check_output=$("$WINE_RUN" "$dir/IdleZarepCheck.exe" </dev/null 2>/dev/null | tr -d '\r')
}
fact() { grep "^$1: " <<<"$check_output"; }
# Starts a listener for an alert naming $1 (up to 60 s), as a screen reader
# hears it; waits until it listens. alert_pid and alert_log are its own.
listen_for_alert() {
  alert_log="$E2E_WORK/alert-$RANDOM.txt"
  ("$WINE_RUN" "$probe_exe" wait-alert "$1" 60000 </dev/null >"$alert_log" 2>/dev/null) &
  alert_pid=$!
  started_pids+=("$alert_pid")
  for _ in $(seq 300); do
    grep -q listening "$alert_log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the alert listener did not start"
}
alert_heard() {
  wait_exit "$alert_pid" 60
  [ "$exit_code" = 0 ] || fail "no alert named '$1' was heard (exit $exit_code); heard: '$(tail -1 "$alert_log" | tr -d '\r')'"
}
status_start() {
  start_code=0
  timeout 60 "$WINE_RUN" "$dir/IdleZarep.exe" --status </dev/null >/dev/null 2>&1 || start_code=$?
}
echo "-- no copy running: the start says so in a popup, announced, and ends with 1 once it has gone"
probe wait-gone 1000 || fail "a program is running before the test"
not_running="IdleZarep 没有在运行。"
listen_for_alert "$not_running"
(exec "$WINE_RUN" "$dir/IdleZarep.exe" --status </dev/null >/dev/null 2>&1) &
asking=$!
started_pids+=("$asking")
wait_popup_saying "$not_running" 30
[ "$said" = "健康提示
$not_running" ] || fail "the popup says '$said'"
alert_heard "$not_running"
[ "$(probe popup-text | tr -d '\r')" = "健康提示" ] || fail "the popup's window text is not the reminders' title"
sleep 2  # at full height
import -window root "$E2E_WORK/status-not-running.png" || fail "no screenshot"
echo "   screenshot: $E2E_WORK/status-not-running.png"
probe wait-gone 500 || fail "the start made a running copy"
# The popup stays its time (30 s): the start is still there well into it.
sleep 8
kill -0 "$asking" 2>/dev/null || fail "the start ended while its popup was still on screen"
wait_exit "$asking" 120
[ "$exit_code" = 1 ] || fail "--status with no copy: exit $exit_code, not 1"
[ "$(popup_count)" = 0 ] || fail "a popup is still there after the start ended"
run_check
[ "$(fact "At the computer")" = "At the computer: no copy running  [WM_COPYDATA: no window of class TFmIdleZarep]" ] ||
  fail "check without a copy: '$(fact "At the computer")'"
[ "$(fact "Next reminder")" = "Next reminder: no copy running  [WM_COPYDATA: no window of class TFmIdleZarep]" ] ||
  fail "check without a copy: '$(fact "Next reminder")'"

echo "-- unreadable arguments: 2, nothing shown"
code=0
timeout 60 "$WINE_RUN" "$dir/IdleZarep.exe" --status now </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 2 ] || fail "--status now: exit $code, not 2"
[ "$(popup_count)" = 0 ] || fail "a popup came after unreadable arguments"

echo "-- a copy runs: the minutes at the computer and to the next reminder, in a popup and in the check"
start_program "$dir"
running=$program_pid
probe wait-window 20000 || fail "main window did not appear"
listen_for_alert "你已经连续使用电脑"
status_start
[ "$start_code" = 0 ] || fail "--status: exit $start_code, not 0"
wait_popup_saying "你已经连续使用电脑" 20
alert_heard "你已经连续使用电脑"
text=$(grep -F "你已经连续使用电脑" <<<"$said")
# A minute may have been counted since the start (Wine's desktop counts as input).
[[ "$text" =~ ^你已经连续使用电脑0小时，再使用1小时会提醒你休息。$ ]] ||
  [[ "$text" =~ ^你已经连续使用电脑0小时1分钟，再使用59分钟会提醒你休息。$ ]] || fail "the status says '$text'"
run_check
[[ "$(fact "At the computer")" =~ ^"At the computer: "[01]" min of use in this stretch  [WM_COPYDATA: answer "[0-9]+"]"$ ]] ||
  fail "check: '$(fact "At the computer")'"
[[ "$(fact "Next reminder")" =~ ^"Next reminder: after "("1 h 00 min"|"59 min")" more of use  [WM_COPYDATA: answer "[0-9]+"]"$ ]] ||
  fail "check: '$(fact "Next reminder")'"

echo "-- paused: until the end its confirmation named"
code=0
timeout 60 "$WINE_RUN" "$dir/IdleZarep.exe" --pause 30 </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 0 ] || fail "--pause 30: exit $code"
wait_popup_saying "提醒已暂停，" 20
end=$(grep -F "提醒已暂停，" <<<"$said" | sed 's/^提醒已暂停，//')
status_start
[ "$start_code" = 0 ] || fail "--status while paused: exit $start_code, not 0"
wait_popup_saying "提醒已暂停，$end。" 20
run_check
[[ "$(fact "Next reminder")" =~ ^"Next reminder: none while the pause holds (see above)  [WM_COPYDATA: answer "[0-9]+"]"$ ]] ||
  fail "check while paused: '$(fact "Next reminder")'"
probe post || fail "could not post the stop"
wait_exit "$running" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code"

echo "-- WorkTimeRemind=0: reminders are off"
printf '[ClockSet]\r\nWorkTimeRemind=0\r\n' >"$dir/LastCondition.ini"
start_program "$dir"
running=$program_pid
probe wait-window 20000 || fail "main window did not appear"
status_start
[ "$start_code" = 0 ] || fail "--status with reminders off: exit $start_code, not 0"
wait_popup_saying "提醒已关闭（WorkTimeRemind=0）。" 20
run_check
[[ "$(fact "Next reminder")" =~ ^"Next reminder: none: reminders are off (WorkTimeRemind=0)  [WM_COPYDATA: answer "[0-9]+"]"$ ]] ||
  fail "check with reminders off: '$(fact "Next reminder")'"
probe post || fail "could not post the stop"
wait_exit "$running" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code"
echo PASS
