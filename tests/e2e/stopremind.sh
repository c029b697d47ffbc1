#!/usr/bin/env bash
# StopRemind.exe stops the running program and says how it went, in its exit
# code and in one line: 0 ended, 1 none running, 2 did not end in time or bad usage.
# It asks only the copy run from the IdleZarep.exe beside it (or from the
# paths it is given): another program's window of the same class and text
# is passed over.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

stubborn_exe="$E2E_BUILD/tests/e2e/e2e_stubborn.exe"

# Runs StopRemind.exe with the given arguments; sets stop_code and stop_output.
stop_remind() {
  stop_code=0
  stop_output=$("$WINE_RUN" "$stop_exe" "$@" </dev/null | tr -d '\r') || stop_code=$?
  echo "   StopRemind $*: exit $stop_code: $stop_output"
  { [ -n "$stop_output" ] && [ "$(printf '%s\n' "$stop_output" | wc -l)" = 1 ]; } ||
    fail "StopRemind did not print one line: '$stop_output'"
}

dir=$(fresh_folder stopremind "$E2E_BUILD/tools/StopRemind.exe")
stop_exe="$dir/StopRemind.exe"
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

echo "-- another program's window of the same name, above the program's: passed over; the program ends, exit 0"
start_program "$dir"
running=$program_pid
probe wait-window 20000 || fail "main window did not appear"
(exec "$WINE_RUN" "$stubborn_exe") &
impostor=$!
started_pids+=("$impostor")
wait_windows() {  # count seconds
  for _ in $(seq $(($2 * 10))); do
    [ "$(probe count-windows | tr -d "\r")" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_windows 2 20 || fail "the impostor's window did not appear"
# A second start's request goes to the program too, not to the window above it.
request_code=0
"$WINE_RUN" "$dir/IdleZarep.exe" --resume </dev/null >/dev/null 2>&1 || request_code=$?
[ "$request_code" = 0 ] || fail "--resume with an impostor: exit code $request_code, not 0"
stop_remind
[ "$stop_code" = 0 ] || fail "with an impostor: exit code $stop_code, not 0"
wait_exit "$running" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"
kill -0 "$impostor" 2>/dev/null || fail "the impostor ended"

echo "-- only the other program's window: not running, exit 1, and it is not asked"
stop_remind
[ "$stop_code" = 1 ] || fail "only an impostor: exit code $stop_code, not 1"
[[ "$stop_output" == *"another program"* ]] || fail "only an impostor: the line does not say so"

echo "-- told the path: a StopRemind.exe elsewhere stops the copy run from that file, and only that one"
start_program "$dir"
running=$program_pid
wait_windows 2 20 || fail "main window did not appear"
windows_dir="Z:${dir//\//\\}"
other_stop="$E2E_BUILD/tools/StopRemind.exe"
stop_code=0
"$WINE_RUN" "$other_stop" "$windows_dir\\IdleZarepCheck.exe" </dev/null >/dev/null || stop_code=$?
[ "$stop_code" = 1 ] || fail "another file's path: exit code $stop_code, not 1"
kill -0 "$running" 2>/dev/null || fail "the program ended when another file was named"
stop_code=0
"$WINE_RUN" "$other_stop" "$windows_dir\\idlezarep.EXE" </dev/null >/dev/null || stop_code=$?
[ "$stop_code" = 0 ] || fail "its path: exit code $stop_code, not 0"
wait_exit "$running" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"
kill "$impostor"
wait_exit "$impostor" 20
probe wait-gone 10000 || fail "the impostor's window still there"

echo "-- a copy that ignores the request: exit 2 after the wait, the window goes on"
# A stand-in for such a copy: it runs from the folder's IdleZarep.exe.
cp "$stubborn_exe" "$dir/IdleZarep.exe"
(exec "$WINE_RUN" "$dir/IdleZarep.exe") &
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
