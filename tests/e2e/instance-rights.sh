#!/usr/bin/env bash
# A copy started with other rights holds the single-instance marker so that
# this one may not open it (access denied): a second start still ends at
# once with exit code 0, and no second main window appears.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder instance-rights "$E2E_BUILD/tests/e2e/e2e_marker_holder.exe")
log="$E2E_WORK/holder.log"

echo "-- another process holds the marker, denying everyone access"
"$WINE_RUN" "$dir/e2e_marker_holder.exe" 120000 >"$log" 2>&1 &
holder=$!
started_pids+=("$holder")
wait_line "$log" 30 '^held' || fail "the holder could not take the marker with access denied ($(cat "$log"))"

echo "-- the program, refused the marker, takes it for a running copy"
start_program "$dir"
wait_exit "$program_pid" 20
[ "$exit_code" = 0 ] || fail "the start went on (exit code $exit_code)"
probe wait-window 0 && fail "a main window appeared"

kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
echo PASS
