#!/usr/bin/env bash
# One hidden instance per logon; 0x0842, posted or sent, ends it with exit code 0.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

dir=$(fresh_folder lifecycle)

echo "-- the first start runs hidden"
start_program "$dir"
first=$program_pid
probe wait-window 20000 || fail "main window did not appear"
probe hidden || fail "main window is visible"

echo "-- a second start ends at once with exit code 0; the first goes on"
start_program "$dir"
wait_exit "$program_pid" 20
[ "$exit_code" = 0 ] || fail "second instance did not end with 0 (exit code $exit_code)"
kill -0 "$first" 2>/dev/null || fail "first instance ended"
probe wait-window 1000 || fail "first instance's window is gone"

echo "-- a posted 0x0842 with any parameters ends it with exit code 0"
probe post 0x1234 0x5678 || fail "could not post"
wait_exit "$first" 20
[ "$exit_code" = 0 ] || fail "posted stop: exit code not 0 (exit code $exit_code)"
probe wait-gone 5000 || fail "window still there"

echo "-- a new start works once the first has ended; a sent 0x0842 returns 0"
start_program "$dir"
second=$program_pid
probe wait-window 20000 || fail "restart failed"
[ "$(probe send 7 -1 | tr -d '\r')" = 0 ] || fail "sent stop did not return 0"
wait_exit "$second" 20
[ "$exit_code" = 0 ] || fail "sent stop: exit code not 0 (exit code $exit_code)"

echo "-- started from another folder, with no settings file anywhere: still one instance, still ends cleanly"
other=$(mktemp -d "$E2E_WORK/cwd.XXXX")
start_program "$dir" "$other"
third=$program_pid
probe wait-window 20000 || fail "start from another working directory failed"
{ [ ! -e "$other/LastCondition.ini" ] && [ ! -e "$dir/LastCondition.ini" ]; } || fail "a settings file was created"
probe post || fail "could not post"
wait_exit "$third" 20
[ "$exit_code" = 0 ] || fail "exit code not 0 (exit code $exit_code)"
echo PASS
