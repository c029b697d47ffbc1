#!/usr/bin/env bash
# Reminders on two monitors side by side (1024 × 768 each, the primary on
# the left), on an X server of this scenario's own (Xorg with the dummy
# driver: Wine's virtual desktop has only one monitor) and in a Wine prefix
# of its own without a virtual desktop. The program's own popup component
# shows the popups; a program of another process in front on the right-hand
# monitor stands in for the person's work.
#   - Without the [Popup] Monitor key, the popup opens on the primary monitor.
#   - With Monitor=active, it opens on the monitor in front, drawn whole
#     (pixels), and a second one stacks on it.
#   - This program's own window in front counts for nothing: the pointer's
#     monitor is taken; popups on one monitor do not push up those on the other.
#   - The right-hand monitor is turned off: its popups go, the next lands on
#     the monitor that is left.
# Leaves screenshots of both monitors in its work folder.
here=$(dirname "${BASH_SOURCE[0]}")
# A prefix of its own, without a virtual desktop (see e2e-lib.sh).
# shellcheck disable=SC2034  # read by e2e-lib.sh
e2e_fresh_prefix=1
source "$here/e2e-lib.sh"
source "$here/pixel-lib.sh"
source "$here/../../scripts/lib.sh"

companion="$E2E_BUILD/tests/e2e/e2e_monitor_popups.exe"
work="$E2E_WORK"

start_xorg_two_monitors $((${IDLEZAREP_DISPLAY_BASE:-90} + 10)) "$work" || fail "no X server with two monitors"
export IDLEZAREP_WINEPREFIX="$E2E_BUILD/wineprefix-twomonitors"
# shellcheck disable=SC2016  # expanded at exit
at_exit 'cleanup_programs; "$WINE_RUN" --stop; stop_xorg'
echo "-- X server $DISPLAY: $(xrandr --listmonitors | head -1)"

# A server left from an earlier run would still speak to that run's X server.
"$WINE_RUN" --stop
sleep 2
"$WINE_RUN" --prepare
# Wine lists every X monitor only without a virtual desktop.
if "$WINE_RUN" reg query 'HKCU\Software\Wine\Explorer' /v Desktop >/dev/null 2>&1; then
  for _ in 1 2 3 4 5; do
    "$WINE_RUN" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f </dev/null >/dev/null 2>&1 && break
    sleep 2
  done
  "$WINE_RUN" --stop
  sleep 2 # the old server must be gone before a new one reads the settings
  "$WINE_RUN" --prepare
fi

# The companion's two folders: one without a settings file, one whose
# settings ask for the active monitor.
mkdir -p "$work/primary" "$work/active"
cp "$companion" "$work/primary/"
cp "$companion" "$work/active/"
printf '[ClockSet]\r\nWorkTimeRemind=60\r\n[Popup]\r\nMonitor=active\r\n' >"$work/active/LastCondition.ini"

# The popup companion, driven a line at a time through a FIFO on fd 3.
start_popups() { # folder name
  rm -f "$work/in"
  mkfifo "$work/in"
  out="$work/$2.out"
  : >"$out"
  ("$WINE_RUN" "$work/$1/e2e_monitor_popups.exe" popups <"$work/in" >"$out" 2>"$work/$2.err") &
  popups_pid=$!
  started_pids+=("$popups_pid")
  exec 3>"$work/in"
  asked=0
  await ready
}
# Waits (30 s at most) for a line beginning with $1 written since the last
# question; sets `answer` to it, without the word.
await() {
  local line
  for _ in $(seq 300); do
    line=$(tail -n +$((asked + 1)) "$out" | tr -d '\r' | grep -m1 -E "^$1( |\$)" || true)
    if [ -n "$line" ]; then
      answer=${line#"$1"}
      answer=${answer# }
      return 0
    fi
    kill -0 "$popups_pid" 2>/dev/null || fail "the companion ended: $(cat "$work"/*.err)"
    sleep 0.1
  done
  fail "no '$1' from the companion"
}
ask() { # command answer-word
  asked=$(wc -l <"$out")
  echo "$1" >&3
  await "$2"
}
quit_popups() { # the number of popups still open, which is the exit code
  echo quit >&3
  exec 3>&-
  wait_exit "$popups_pid" 30
  [ "$exit_code" = "$1" ] || fail "the companion ended with $exit_code popups open, not $1"
}
# The visible popups' rectangles, sorted, a line each.
popup_rects() { probe popup-rect | tr -d '\r' | sort; }
wait_rects() { # the expected lines, already sorted
  for _ in $(seq 200); do
    [ "$(popup_rects)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "popups at '$(popup_rects)', not '$1'"
}
# Brings the companion's own window to x,y (400 × 300) and to the front.
own_window_at() {
  ask "own $1 $2 400 300" own
}
# Moves the pointer and waits until the companion sees it there, with the
# window of $3 (own, or other: another program's) in front (Wine answers
# from its last known place for a moment).
pointer_at() {
  local front=${3:-own}
  xdotool mousemove "$1" "$2"
  for _ in $(seq 50); do
    ask pointer pointer
    [ "$answer" = "$1 $2 $front-in-front" ] && return 0
    sleep 0.1
  done
  fail "the companion sees the pointer and front as '$answer', not at $1,$2 behind the $front window"
}

echo "-- the prefix's Wine lists both monitors with their work areas"
start_popups primary primary
ask monitors monitors
[ "$answer" = 2 ] || fail "Wine lists $answer monitors, not 2"
for _ in $(seq 50); do
  [ "$(grep -c '^monitor ' "$out")" = 2 ] && break
  sleep 0.1
done
monitors=$(grep '^monitor ' "$out" | tr -d '\r' | tr -s ' ')
[ "$monitors" = "monitor 0 0 1024 768 0 0 1024 768
monitor 1024 0 2048 768 1024 0 2048 768" ] || fail "monitors: $monitors"

echo "-- another program's window in front on the right-hand monitor"
("$WINE_RUN" "$companion" front 1300 150 500 300 >"$work/front.out" 2>&1) &
front_pid=$!
started_pids+=("$front_pid")
for _ in $(seq 300); do
  grep -q '^front' "$work/front.out" && break
  kill -0 "$front_pid" 2>/dev/null || fail "the window in front ended: $(cat "$work/front.out")"
  sleep 0.1
done
grep -q '^front' "$work/front.out" || fail "the window did not come to the front"

echo "-- without the Monitor key the popup opens on the primary monitor, as always"
ask show shown
[ "$answer" = "724 651 1024 768 0 96" ] || fail "placed at $answer"
wait_rects "724 651 1024 768"
quit_popups 1

echo "-- with Monitor=active it opens on the monitor in front, not on the pointer's"
start_popups active active
# The pointer on the other monitor, so that only the window in front can
# have chosen the right-hand one.
pointer_at 300 300 other
ask next next
[ "$answer" = "1748 651 2048 768 0 96" ] || fail "the next popup would land at $answer"
ask show shown
[ "$answer" = "1748 651 2048 768 0 96" ] || fail "placed at $answer"
await face
face=$answer
await lblTitle
read -r title_left title_top title_width _ <<<"$answer"
await lblTxt
read -r text_left text_top _ _ <<<"$answer"
wait_rects "1748 651 2048 768"
shot screen
crop screen "300x117+1748+651" popup

echo "-- drawn whole there: frame, gradient, the bar's four blocks, Chinese glyphs"
for y in 0 1 2 40 80 112 115 116; do
  for x in 0 1 298 299; do expect_pixel "$x" "$y" "$face" "frame"; done
done
for x in 2 60 120 180 240 297; do expect_pixel "$x" 2 99CCFF "gradient row 0"; done
check_bar_block 79 113 116 FFFF33 FFCC33
check_bar_block 180 113 116 F7A310 CC0000
check_bar_block 227 113 116 3399CC 2B2990
check_bar_block 274 113 116 99CC99 0F8D30
glyph_cells title "$title_left" "$title_top" $((title_width / 4)) 12 4 12
glyph_cells text "$text_left" "$text_top" 12 12 6 12

echo "-- a second popup stacks on the first, on the same monitor"
ask show shown
[ "$answer" = "1748 534 2048 651 117 96" ] || fail "placed at $answer"
wait_rects "1748 534 2048 651
1748 651 2048 768"
shot two
crop two "1024x768+1024+0" right-monitor

echo "-- this program's own window in front counts for nothing: the pointer's monitor"
kill "$front_pid"
wait_exit "$front_pid" 20
own_window_at 100 100
pointer_at 1500 300
ask show shown
[ "$answer" = "1748 417 2048 534 234 96" ] || fail "with the pointer on the right: placed at $answer"
own_window_at 1200 100
pointer_at 500 300
ask show shown
[ "$answer" = "724 651 1024 768 0 96" ] || fail "with the pointer on the left: placed at $answer (pushed up?)"
wait_rects "1748 417 2048 534
1748 534 2048 651
1748 651 2048 768
724 651 1024 768"
shot both
ask open open
[ "$answer" = 4 ] || fail "$answer popups open, not 4"

echo "-- the right-hand monitor goes: its popups go with it, without a word"
xrandr --output DUMMY1 --off
wait_rects "724 651 1024 768"
ask open open
[ "$answer" = 1 ] || fail "$answer popups counted open, not 1"
xdotool mousemove 1500 300 # where a monitor was (Wine keeps the pointer on the one left)
ask show shown
[ "$answer" = "724 534 1024 651 117 96" ] || fail "after the monitor went: placed at $answer"
wait_rects "724 534 1024 651
724 651 1024 768"
shot after
quit_popups 2
[ ! -s "$work/active.err" ] || fail "the companion reported: $(cat "$work/active.err")"

echo "screenshots: $work/two.png $work/both.png $work/after.png"
echo PASS
