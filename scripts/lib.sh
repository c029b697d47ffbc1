# shellcheck shell=bash
# Shared by the scripts: paths and a private X server.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck disable=SC2034  # used by the scripts that source this file
wine_run="$root/cmake/wine-run"
# shellcheck disable=SC2034
wine_run32="$root/cmake/wine-run32"

# Wine's audio driver looks for a sound device when the program first asks
# Core Audio about the microphone, and on a machine without one ALSA prints
# an error line for each place it looks. ALSA's null device as the default
# (cmake/null-audio.conf) gives Wine a silent microphone and speaker instead,
# and the program's own lines stay alone; the microphone question still
# runs all the way.
quiet_wine_audio() {
  export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$root/cmake/null-audio.conf"
}

# Starts Xvfb on the first free display number from $1 (default
# $IDLEZAREP_DISPLAY_BASE, else 90) and exports DISPLAY. A number that
# another X server takes first is skipped. The caller stops it with stop_xvfb,
# from an exit trap.
start_xvfb() {
  local n=${1:-${IDLEZAREP_DISPLAY_BASE:-90}}
  for _ in $(seq 20); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    # In a session of its own: Ctrl-C in the terminal reaches the script,
    # whose exit trap stops the server after what runs on it has ended.
    setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      # Ours once its lock file names it and its socket is there.
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] && [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "Xvfb did not start (tried up to :$n)" >&2
  return 1
}

# Starts Xorg with the dummy video driver on the first free display number
# from $1, with two 1024 × 768 monitors side by side: DUMMY0, the primary, at
# 0,0 and DUMMY1 at 1024,0 (Xvfb cannot place two screens apart). Its
# configuration and log go to the folder $2. Exports DISPLAY; the caller
# stops it with stop_xorg, from an exit trap.
start_xorg_two_monitors() {
  local n=$1 dir=$2
  cat >"$dir/xorg.conf" <<'EOF'
Section "ServerFlags"
  # Without these, Xorg waits tens of seconds on D-Bus for input devices.
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1024x768" 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
    Virtual 2048 768
  EndSubSection
EndSection
EOF
  for _ in $(seq 20); do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    setsid Xorg ":$n" -config "$dir/xorg.conf" -noreset -nolisten tcp -logfile "$dir/xorg.$n.log" >/dev/null 2>&1 &
    xorg_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xorg_pid" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xorg_pid" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        xrandr --newmode m1024 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync &&
          xrandr --addmode DUMMY1 m1024 && xrandr --output DUMMY1 --mode m1024 --pos 1024x0 && return 0
        echo "xrandr could not turn on the second monitor of :$n" >&2
        stop_xorg
        return 1
      fi
      sleep 0.1
    done
    kill "$xorg_pid" 2>/dev/null || true
    wait "$xorg_pid" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "Xorg did not start (tried up to :$n; see $dir)" >&2
  return 1
}

stop_xorg() {
  [ -n "${xorg_pid:-}" ] && kill "$xorg_pid" 2>/dev/null && wait "$xorg_pid" 2>/dev/null
  xorg_pid=
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# Copies a prepared prefix whose server has stopped (its registry is then
# all on disk): Wine's own programs and libraries (system32, syswow64,
# winsxs: over a gigabyte, which nothing changes) as hard links, everything
# else (the registry, settings, the user's folders) as real copies.
copy_prefix() {
  local from=$1 to=$2 linked=(system32 syswow64 winsxs) dir excludes=()
  for dir in "${linked[@]}"; do excludes+=("--exclude=./drive_c/windows/$dir"); done
  mkdir -p "$to"
  tar -C "$from" "${excludes[@]}" -cf - . | tar -C "$to" -xf - || { echo "could not copy $from" >&2; return 1; }
  for dir in "${linked[@]}"; do
    [ ! -d "$from/drive_c/windows/$dir" ] || cp -al "$from/drive_c/windows/$dir" "$to/drive_c/windows/" ||
      { echo "could not link $from/drive_c/windows/$dir" >&2; return 1; }
  done
}

# The wine tier's groups that run beside the rest, each labelled
# wine-GROUP besides wine (tests/wine/CMakeLists.txt says which tests and
# why): each in a copy of the form's prefix, with a Wine server, a desktop
# and a registry of its own, on an X display of its own, so that nothing one
# group does (input, windows, hooks, named blocks, registry entries) reaches
# another. Within a group, and in the rest, tests run one at a time.
wine_groups=(popups calls)

# Runs one group of the wine tier ($4, or "" for the tests in no group) of
# the preset $1 with the runner $2 in the prefix $3, on a display of its own
# from $5 on (or the current one, for the rest). Prints its CTest output.
run_wine_group() {
  local preset=$1 runner=$2 prefix=$3 group=$4 display=$5 result=0 start=$SECONDS select
  if [ -n "$group" ]; then
    select=(-L "^wine-$group\$")
    # shellcheck disable=SC2064  # expanded now, on purpose
    trap "IDLEZAREP_WINEPREFIX='$prefix' '$runner' --stop; stop_xvfb" EXIT
    start_xvfb "$display" || return 1
    export IDLEZAREP_WINEPREFIX=$prefix
    "$runner" --prepare || { echo "== the prefix $prefix could not be prepared"; return 1; }
  else
    select=(-L '^wine$' -LE '^wine-')
  fi
  (cd "$root" && ctest --preset "$preset" "${select[@]}") || result=1
  echo "== ${group:-the rest}: $((SECONDS - start)) s (DISPLAY=$DISPLAY)"
  return $result
}

# Runs the wine tier of one form (a CTest preset) with its Wine runner, its
# prefix prepared: the groups (wine_groups above) side by side with the
# rest, each group's tests one at a time. Prints the tier's time.
run_wine_tier() {
  local preset=$1 runner=$2 name=$3 result=0 start prefix group pids=() logs=() i display
  echo "== $name: wine tier (DISPLAY=$DISPLAY, groups side by side: ${wine_groups[*]} and the rest)"
  start=$SECONDS
  # The test programs list their tests once, here, rather than in each
  # group's CTest at once (each would write the same lists).
  (cd "$root" && ctest --preset "$preset" -N >/dev/null) || { echo "== $name: the tests could not be listed"; return 1; }
  # The groups' prefixes are copies of the form's, taken with its server
  # stopped (its registry all on disk), afresh for each run.
  prefix=$("$runner" --prefix)
  "$runner" --stop
  display=${DISPLAY#:}
  for group in "${wine_groups[@]}"; do
    rm -rf "$prefix-$group"
    copy_prefix "$prefix" "$prefix-$group" || return 1
    logs+=("$root/build/$preset-wine-$group.log")
    display=$((display + 1))
    (run_wine_group "$preset" "$runner" "$prefix-$group" "$group" "$display") >"${logs[-1]}" 2>&1 &
    pids+=($!)
  done
  "$runner" --prepare || { echo "== $name: the Wine prefix could not be prepared again"; result=1; }
  [ "$result" = 1 ] || run_wine_group "$preset" "$runner" "$prefix" "" "" || result=1
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || result=1
    cat "${logs[$i]}"
  done
  [ "$result" = 0 ] || echo "== $name: wine tier FAILED"
  echo "== $name: wine tier took $((SECONDS - start)) s"
  return $result
}

# Runs the end-to-end tier of one form (a CTest preset) with its Wine
# runner, further arguments going to CTest; prints the tier's time. The
# scenarios mostly wait on the program's minute timer, each in a copy of the
# prefix on a display of its own (tests/e2e/e2e-lib.sh), so
# $IDLEZAREP_E2E_JOBS (default 4) of them run side by side.
run_e2e_tier() {
  local preset=$1 runner=$2 name=$3 result=0 start=$SECONDS jobs=${IDLEZAREP_E2E_JOBS:-4}
  echo "== $name: e2e tier (DISPLAY=$DISPLAY, $jobs at a time)"
  (cd "$root" && ctest --preset "$preset" -L e2e -j "$jobs" "${@:4}") || { result=1; echo "== $name: e2e tier FAILED"; }
  echo "== $name: e2e tier took $((SECONDS - start)) s"
  return $result
}

# Runs the wine and e2e tiers of one form (a CTest preset) with its Wine
# runner, side by side: the wine tier mostly computes, the end-to-end one
# mostly waits. The scenarios copy a copy of the prepared prefix (its
# registry all on disk) taken before the wine tier starts, so that nothing
# the wine tier does reaches them. Prints each tier's output and time, and
# which failed; stops the prefix's server at the end. Further arguments go
# to the end-to-end tier's CTest (a selection, say).
run_tiers() {
  local preset=$1 runner=$2 name=$3 result=0 prefix e2e_log e2e_pid
  "$runner" --prepare || { echo "== $name: the Wine prefix could not be prepared"; return 1; }
  (cd "$root" && ctest --preset "$preset" -N >/dev/null) || { echo "== $name: the tests could not be listed"; return 1; }
  prefix=$("$runner" --prefix)
  "$runner" --stop
  rm -rf "$prefix-e2e"
  copy_prefix "$prefix" "$prefix-e2e" || return 1
  e2e_log=$root/build/$preset-e2e.log
  (IDLEZAREP_E2E_PREFIX=$prefix-e2e run_e2e_tier "$preset" "$runner" "$name" "${@:4}") >"$e2e_log" 2>&1 &
  e2e_pid=$!
  "$runner" --prepare || { echo "== $name: the Wine prefix could not be prepared again"; result=1; }
  [ "$result" = 1 ] || run_wine_tier "$preset" "$runner" "$name" || result=1
  wait "$e2e_pid" || result=1
  cat "$e2e_log"
  "$runner" --stop
  return $result
}

# Every process a test run starts carries the run's mark in its environment
# (IDLEZAREP_RUN, inherited through CTest, Wine and the X servers, also by a
# wineserver that left its parent, by processes that a killed test left
# behind, and inside cmake/with-32bit's namespace). run_processes lists
# those still running, a line "PID NAME" each; the shells of the run itself
# never carry it (the mark came after they started).
run_processes() {
  local mark=IDLEZAREP_RUN=$1 environ pid entry name
  # Shell builtins only: a program started to read the list would carry the
  # mark and list itself.
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    # A process that ends meanwhile, or one of another user, is not read.
    { while IFS= read -r -d '' entry; do [ "$entry" = "$mark" ] && break; done <"$environ"; } 2>/dev/null || continue
    [ "$entry" = "$mark" ] || continue
    name='?'
    read -r name 2>/dev/null <"/proc/$pid/comm" || true
    echo "$pid $name"
  done
}

# Ends the processes that run_processes lists for the mark $1: asked first,
# then killed after a few seconds. Prints what it ended.
stop_run_processes() {
  local left pids
  left=$(run_processes "$1")
  [ -n "$left" ] || return 0
  echo "$left"
  pids=$(cut -d' ' -f1 <<<"$left")
  # shellcheck disable=SC2086  # one word per process id
  kill -TERM $pids 2>/dev/null || true
  for _ in $(seq 50); do
    [ -n "$(run_processes "$1")" ] || return 0
    sleep 0.1
  done
  # (No pipe: a program reading the list meanwhile would carry the mark.)
  left=$(run_processes "$1")
  pids=$(cut -d' ' -f1 <<<"$left")
  # shellcheck disable=SC2086
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
}
