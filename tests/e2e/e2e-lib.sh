# Helpers for the end-to-end scripts. Environment (set by CTest):
#   E2E_BUILD  the Windows build folder   E2E_WORK  this test's own folder
#   WINE_RUN   the Wine runner (this form's cmake/wine-run)
#
# Isolation: scenarios run side by side (ctest -j), so sourcing this file
# gives each one an X server of its own (Xvfb, the first free display from
# $IDLEZAREP_DISPLAY_BASE + 10 on; exported as DISPLAY) and a Wine prefix of
# its own: a copy of the form's prepared prefix (cheap, even where 32-bit
# code is emulated), with its own wineserver and its own virtual desktop on
# that display. Everything is stopped when the script exits. A new scenario
# needs nothing more than its add_e2e_test(...) line. A scenario that makes
# a prefix from nothing (a fresh install) sets e2e_fresh_prefix=1 before
# sourcing this file and exports IDLEZAREP_WINEPREFIX itself; it still gets
# its own display, and its server is stopped at exit too. A script that
# needs more done at exit adds it with at_exit. E2E_WORK is made afresh here
# and holds the prefix: a scenario works in it and never removes it.
set -Eeuo pipefail
: "${WINE_RUN:?}" "${E2E_BUILD:?}" "${E2E_WORK:?}"
# A command that fails ends the script under `set -e`; say which one.
# shellcheck disable=SC2154  # e2e_rc is set first, in the trap itself
trap 'e2e_rc=$?; echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (exit $e2e_rc)" >&2' ERR

program_exe="$E2E_BUILD/src/IdleZarep.exe"
program_libraries=("$E2E_BUILD/src/IdleMouse.dll" "$E2E_BUILD/src/IdleKeyboard.dll")
probe_exe="$E2E_BUILD/tests/e2e/e2e_probe.exe"
started_pids=()

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh folder with the program as installed (with its hook libraries)
# and the files named after it copied in.
fresh_folder() {
  local dir="$E2E_WORK/$1"
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$program_exe" "${program_libraries[@]}" "$dir/"
  for f in "$@"; do cp "$f" "$dir/"; done
  echo "$dir"
}

# Starts the program from `folder` with the working directory `cwd` (default: the folder);
# sets program_pid. Its exit code is collected by wait_program.
start_program() {
  local folder=$1 cwd=${2:-$1}
  (cd "$cwd" && exec "$WINE_RUN" "$folder/IdleZarep.exe") &
  program_pid=$!
  started_pids+=("$program_pid")
}

# Waits up to $2 seconds for the process $1; sets exit_code ("timeout" if it goes on).
# (Not in a command substitution: only this shell can wait for its children.)
# shellcheck disable=SC2034  # exit_code is read by the calling script
wait_exit() {
  local pid=$1 seconds=$2
  exit_code=timeout
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_code=0
      wait "$pid" || exit_code=$?
      return 0
    fi
    sleep 0.1
  done
}

# Runs a Windows program under this scenario's Wine, with Wine's error
# channels on (WINEDEBUG=err+all): when it fails, its exit status and what
# Wine said go to stderr, so that a start Wine could not make says why.
# Its own output and status are passed through.
wine_call() {
  local said status=0
  said=$(mktemp "$E2E_WORK/wine-said.XXXXXX")
  WINEDEBUG=err+all "$WINE_RUN" "$@" 2>"$said" || status=$?
  if [ "$status" != 0 ] && [ -s "$said" ]; then
    echo "wine_call: ${*##*/} exited $status; Wine said:" >&2
    sed 's/^/  | /' "$said" >&2
  fi
  rm -f "$said"
  return "$status"
}

probe() { wine_call "$probe_exe" "$@"; }

# How many processes of this scenario's prefix run IdleZarep.exe, seen from
# Linux: a program another one started (as setup does) is there as soon as
# that one has returned, before it has a window.
program_processes() {
  local pid count=0
  for pid in $(pgrep -f 'IdleZarep\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$IDLEZAREP_WINEPREFIX" &&
      count=$((count + 1))
  done
  echo "$count"
}

# The number of reminder popups on screen; the scenario fails when the probe
# cannot tell.
popup_count() {
  local n status=0
  n=$(probe count-popups | tr -d '\r') || status=$?
  [ "$status" = 0 ] || fail "the popups could not be counted (probe exit $status)"
  [[ "$n" =~ ^[0-9]+$ ]] || fail "the popup count is '$n', not a number"
  echo "$n"
}

# A watch over the popups on screen, looked at with look_at_popups:
#   rises         seconds after $start at which their number rose
#   popups_seen   how many came up in all
#   popups_now    how many were there at the last look
# watch_popups starts a new watch (no popup seen yet, none on screen).
watch_popups() {
  rises=()
  popups_seen=0
  popups_now=0
}
look_at_popups() {
  local n
  n=$(popup_count) || exit 1
  if [ "$n" -gt "$popups_now" ]; then
    rises+=($((SECONDS - start)))
    popups_seen=$((popups_seen + n - popups_now))
  fi
  popups_now=$n
}
# Waits up to $2 seconds for a visible popup whose accessible name (what a
# screen reader says: title, then text) holds the text $1; sets said.
wait_popup_saying() {
  for _ in $(seq $(($2 * 2))); do
    said=$(probe popup-names | tr -d '\r') || fail "the popups' names could not be read"
    grep -qF -- "$1" <<<"$said" && return 0
    sleep 0.5
  done
  fail "no popup says '$1' within $2 s; the popups say: '$said'"
}
watch_popups

# The moment, on this script's clock ($SECONDS), at which the Linux process
# $1 started, rounded down: nothing that process did came earlier. (Wine
# runs a Windows program in the process that was started for it.)
started_at() {
  local stat ticks
  stat=$(cat "/proc/$1/stat") || fail "no process $1"
  ticks=$(awk '{print $20}' <<<"${stat##*) }")  # field 22, counted after the name
  awk -v now="$SECONDS" -v up="$(cut -d' ' -f1 /proc/uptime)" -v t="$ticks" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { age = up - t / hz; s = int(now - age); if (s > now - age) s--; print s - 1 }'
}

# Asks a program still running to quit, so no test leaves one behind.
cleanup_programs() {
  "$WINE_RUN" "$probe_exe" post >/dev/null 2>&1 || true
  for pid in "${started_pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
  done
}

# Commands run at exit, before the programs, the prefix's server and the X
# server are stopped.
exit_commands=()
at_exit() { exit_commands+=("$1"); }
e2e_exit() {
  local status=$? command
  for command in "${exit_commands[@]}"; do eval "$command" || true; done
  cleanup_programs
  [ -z "${IDLEZAREP_WINEPREFIX:-}" ] || "$WINE_RUN" --stop
  # The copy's own server ends with the line above; a scenario that made a
  # prefix of its own has stopped that one, and the copy's is stopped here.
  [ -z "${e2e_copy:-}" ] || IDLEZAREP_WINEPREFIX=$e2e_copy "$WINE_RUN" --stop
  stop_xvfb
  # A prefix made from nothing takes over a gigabyte, and a run has many
  # scenarios in two forms: one that passed leaves no prefix in its folder
  # (a failed one keeps it, to be looked into).
  [ "$status" != 0 ] || rm -rf "$E2E_WORK/prefix"
}
trap e2e_exit EXIT

# This scenario's own X server and (unless it makes one from nothing) its
# own copy of the form's prepared prefix; see the top of this file.
e2e_isolate() {
  local form_prefix
  rm -rf "$E2E_WORK"
  mkdir -p "$E2E_WORK"
  start_xvfb $((${IDLEZAREP_DISPLAY_BASE:-90} + 10)) || fail "no X server for this scenario"
  echo "-- on display $DISPLAY"
  [ -z "${e2e_fresh_prefix:-}" ] || return 0
  # The prefix to copy: the form's, or the copy of it that scripts/test
  # made for this tier (IDLEZAREP_E2E_PREFIX) while the wine tier uses the
  # form's own.
  form_prefix=${IDLEZAREP_E2E_PREFIX:-$(env -u IDLEZAREP_WINEPREFIX "$WINE_RUN" --prefix)}
  [ -f "$form_prefix/.idlezarep-ready" ] || IDLEZAREP_WINEPREFIX=$form_prefix "$WINE_RUN" --prepare >/dev/null ||
    fail "the form's prefix $form_prefix could not be prepared"
  e2e_copy="$E2E_WORK/prefix"
  # The form's server keeps registry changes in memory and writes them out
  # only every 30 s and when it ends: a copy taken while it runs can hold a
  # half of what an earlier tier did (a consent entry written, not yet its
  # removal). It is stopped first, under the prefix's own lock, so that no
  # preparation starts it again meanwhile; the copy is then what the last
  # program of the prefix left.
  (
    exec 9>"$form_prefix.lock"
    flock 9
    IDLEZAREP_WINEPREFIX=$form_prefix "$WINE_RUN" --stop 9>&-
    copy_prefix "$form_prefix" "$e2e_copy" 9>&-
  ) || fail "could not copy $form_prefix"
  export IDLEZAREP_WINEPREFIX=$e2e_copy
  # Returns once its virtual desktop is up on this display.
  "$WINE_RUN" --prepare || fail "the prefix $e2e_copy did not start"
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
e2e_isolate
