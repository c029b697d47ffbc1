#!/usr/bin/env bash
# A few minutes of flooding input (several hundred events a second) while a
# reminder comes every minute: the program keeps answering, its windows and
# memory come back to where they were after the first reminder, and 0x0842
# still ends it with exit code 0.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder soak)
printf '[ClockSet]\r\nWorkTimeRemind=1\r\nRestTimeRemind=5\r\n' >"$dir/LastCondition.ini"
start_program "$dir"
pid=$program_pid
probe wait-window 20000 || fail "main window did not appear"
start=$SECONDS
[ "$(cat "/proc/$pid/comm")" = IdleZarep.exe ] || fail "process $pid is not the program"
focus_wine_desktop

# Input in batches: 100 pointer moves across the screen and 6 key presses per
# xdotool call; the count of events sent goes to $events_file.
events_file="$E2E_WORK/events"
echo 0 >"$events_file"
flood() {
  local sent=0
  while :; do
    local args=()
    for _ in $(seq 100); do args+=(mousemove $((10 + RANDOM % 1000)) $((10 + RANDOM % 740))); done
    xdotool "${args[@]}" key a s d f j k 2>/dev/null || true
    sent=$((sent + 106))
    echo "$sent" >"$events_file"
    sleep 0.1
  done
}
flood &
flood_pid=$!
at_exit "kill $flood_pid 2>/dev/null"

rss() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$pid/status"; }
# Waits until $1 seconds after start, then until no popup is on screen.
settle_at() {
  while [ $((SECONDS - start)) -lt "$1" ]; do sleep 1; done
  for _ in $(seq 60); do
    look_at_popups
    [ "$popups_now" = 0 ] && return 0
    sleep 1
  done
  fail "a popup stayed on screen"
}

# Counts in popups_seen the reminders that come up.
count_reminders_until() {
  while [ $((SECONDS - start)) -lt "$1" ]; do
    look_at_popups
    sleep 1
  done
}

echo "-- first reminder, then measure once it has gone"
count_reminders_until 75
[ "$popups_seen" -ge 1 ] || fail "no reminder in the first minute of flooding"
settle_at 100
base_rss=$(rss VmRSS) base_anon=$(rss RssAnon)
read -r base_windows _ _ <<<"$(probe stats | tr -d '\r')"
echo "after the first reminder: VmRSS $base_rss KiB, RssAnon $base_anon KiB, $base_windows windows"

echo "-- two more minutes of flooding and reminders"
count_reminders_until 195
[ "$popups_seen" -ge 3 ] || fail "only $popups_seen reminders in three minutes"
settle_at 230
kill $flood_pid 2>/dev/null || true
sent=$(cat "$events_file")
echo "input events sent: $sent in $((SECONDS - start)) s (~$((sent / (SECONDS - start))) a second)"

probe ping 5000 || fail "the program does not answer"
end_rss=$(rss VmRSS) end_anon=$(rss RssAnon)
# The windows are counted with no popup on screen, as at the start: the
# flood's last minute can still bring a reminder at the tick after it, on a
# slow machine while these readings are taken.
end_windows=
for _ in $(seq 120); do
  look_at_popups
  if [ "$popups_now" = 0 ]; then
    read -r end_windows _ _ <<<"$(probe stats | tr -d '\r')"
    look_at_popups
    [ "$popups_now" = 0 ] && break
  fi
  end_windows=
  sleep 1
done
[ -n "$end_windows" ] || fail "a popup stayed on screen at the end"
echo "at the end: VmRSS $end_rss KiB, RssAnon $end_anon KiB, $end_windows windows; reminders seen: $popups_seen"
[ "$end_windows" = "$base_windows" ] || fail "windows: $base_windows then $end_windows"
# Near: within 1 MiB; Wine's heaps may keep a little of what the popups used.
[ $((end_anon - base_anon)) -le 1024 ] || fail "RssAnon grew by $((end_anon - base_anon)) KiB"
[ $((end_rss - base_rss)) -le 2048 ] || fail "VmRSS grew by $((end_rss - base_rss)) KiB"

probe post || fail "could not post"
wait_exit "$pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
