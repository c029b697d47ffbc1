#!/usr/bin/env bash
# A library planted beside the program under the name of one of Windows'
# that it uses but that is not one of Windows' known DLLs (oleacc.dll, a
# stand-in that records being loaded) is never loaded: not when the program
# starts, not when its popup's accessible objects load the real oleacc from
# the system folder. The popup is the program's own component
# (e2e_popup_show.exe, in the same folder), read by a screen reader's call.
# Environment (set by CTest): PLANTED_LIBRARY, besides e2e-lib.sh's.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
: "${PLANTED_LIBRARY:?}"
# Windows looks in the program's folder first for a library that is not one
# of its known DLLs; Wine puts its own oleacc in place of such a file unless
# told to prefer the file, as Windows does.
export IDLEZAREP_WINEDLLOVERRIDES=oleacc=n,b

dir=$(fresh_folder planted "$PLANTED_LIBRARY" "$E2E_BUILD/tools/StopRemind.exe" \
  "$E2E_BUILD/tests/e2e/e2e_popup_show.exe")
# The record is named as the loader spelt the library (OLEACC.dll for an import).
planted_loaded() { [ -n "$(find "$dir" -maxdepth 1 -iname oleacc.dll.loaded)" ]; }
winpath() { echo "Z:${1//\//\\}"; }

echo "-- the stand-in records a load (loaded by its path under another name: the probe has oleacc)"
mkdir -p "$E2E_WORK/control"
cp "$PLANTED_LIBRARY" "$E2E_WORK/control/stand-in.dll"
probe load-library "$(winpath "$E2E_WORK/control/stand-in.dll")" || fail "the stand-in library did not load by its path"
[ -f "$E2E_WORK/control/stand-in.dll.loaded" ] || fail "the stand-in library loaded but left no record"

echo "-- the program starts and runs with it beside it, and does not load it"
start_program "$dir"
probe wait-window 20000 || fail "main window did not appear"
probe ping 5000 || fail "the program does not answer"
! planted_loaded || fail "the program loaded oleacc.dll from its own folder at start"

echo "-- its popup's accessible objects come from the system's oleacc"
(exec "$WINE_RUN" "$dir/e2e_popup_show.exe" --until-clicked >"$E2E_WORK/popup.txt" 2>&1) &
show_pid=$!
started_pids+=("$show_pid")
for _ in $(seq 100); do
  [ "$(probe count-popups | tr -d '\r')" -gt 0 ] 2>/dev/null && break
  sleep 0.2
done
[ "$(probe count-popups | tr -d '\r')" = 1 ] || fail "the popup did not appear"
# The popup's own object names it by its title and, on the next line, its
# text; the system's standard object would give the window's one-line title.
names=$(probe popup-names | tr -d '\r')
echo "   accessible name: ${names//$'\n'/ | }"
if [ "$(head -1 <<<"$names")" != "健康提示" ] || [ "$(wc -l <<<"$names")" -lt 2 ]; then
  fail "the popup did not answer with its own accessible object"
fi
! planted_loaded || fail "the popup loaded oleacc.dll from the program's folder"
probe send-to-popups >/dev/null || true
kill "$show_pid" 2>/dev/null || true

echo "-- StopRemind.exe from the same folder ends it"
stop_code=0
"$WINE_RUN" "$dir/StopRemind.exe" </dev/null || stop_code=$?
[ "$stop_code" = 0 ] || fail "StopRemind.exe: exit code $stop_code, not 0"
! planted_loaded || fail "oleacc.dll from the program's folder was loaded"
echo PASS
