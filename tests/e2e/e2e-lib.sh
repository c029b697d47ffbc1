# Helpers for the end-to-end scripts. Environment (set by CTest):
#   E2E_BUILD  the Windows build folder   E2E_WORK  this test's own folder
#   WINE_RUN   the Wine runner            DISPLAY   the X server with the Wine desktop
set -Eeuo pipefail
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

probe() { "$WINE_RUN" "$probe_exe" "$@"; }

# Asks a program still running to quit, so no test leaves one behind.
cleanup_programs() {
  probe post >/dev/null 2>&1 || true
  for pid in "${started_pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup_programs EXIT
