#!/usr/bin/env bash
# StopRemind.exe stops the running program and says how it went, in its exit
# code and in one line: 0 ended, 1 none running, 2 did not end in time or bad usage.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

stop_exe="$E2E_BUILD/tools/StopRemind.exe"
stubborn_exe="$E2E_BUILD/tests/e2e/e2e_stubborn.exe"

# Runs StopRemind.exe with the given arguments; sets stop_code and stop_output.
stop_remind() {
  stop_code=0
  stop_output=$("$WINE_RUN" "$stop_exe" "$@" </dev/null | tr -d '\r') || stop_code=$?
  echo "   StopRemind $*: exit $stop_code: $stop_output"
  { [ -n "$stop_output" ] && [ "$(printf '%s\n' "$stop_output" | wc -l)" = 1 ]; } ||
    fail "StopRemind did not print one line: '$stop_output'"
}

dir=$(fresh_folder stopremind)
probe wait-gone 1000 || fail "a program is running before the test"

echo "-- none running: exit 1"
stop_remind
[ "$stop_code" = 1 ] || fail "none running: exit code $stop_code, not 1"

echo "-- an unknown argument: usage, exit 2, nothing posted"
start_program "$dir"
running=$program_pid
probe wait-window 20000 || fail "main window did not appear"
for args in "/force" "--help x" "stop"; do
  # shellcheck disable=SC2086
  stop_remind $args
  [ "$stop_code" = 2 ] || fail "'$args': exit code $stop_code, not 2"
  [[ "$stop_output" == usage:* ]] || fail "'$args': no usage line"
done
sleep 1
{ kill -0 "$running" 2>/dev/null && probe wait-window 1000; } || fail "the program ended after a bad call"

echo "-- running: it ends, exit 0, and the program's own exit code is 0"
stop_remind
[ "$stop_code" = 0 ] || fail "running: exit code $stop_code, not 0"
wait_exit "$running" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"
probe wait-gone 1000 || fail "main window still there"

echo "-- a window that ignores the request: exit 2 after the wait, the window goes on"
(exec "$WINE_RUN" "$stubborn_exe") &
stubborn=$!
started_pids+=("$stubborn")
probe wait-window 20000 || fail "stand-in window did not appear"
stop_remind
[ "$stop_code" = 2 ] || fail "ignored request: exit code $stop_code, not 2"
kill -0 "$stubborn" 2>/dev/null || fail "the stand-in ended"
kill "$stubborn"
wait_exit "$stubborn" 20
probe wait-gone 10000 || fail "stand-in window still there"
echo PASS
