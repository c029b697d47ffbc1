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

# Runs the wine and e2e tiers of one form (a CTest preset) with its Wine
# runner on $DISPLAY, in one prepared prefix whose server lives through both
# (and is stopped at the end); prints each tier's time and which failed.
run_tiers() {
  local preset=$1 runner=$2 name=$3 result=0 tier start
  "$runner" --prepare || { echo "== $name: the Wine prefix could not be prepared"; return 1; }
  for tier in wine e2e; do
    echo "== $name: $tier tier (DISPLAY=$DISPLAY)"
    start=$SECONDS
    (cd "$root" && ctest --preset "$preset" -L "$tier") || { result=1; echo "== $name: $tier tier FAILED"; }
    echo "== $name: $tier tier took $((SECONDS - start)) s"
  done
  "$runner" --stop
  return $result
}
