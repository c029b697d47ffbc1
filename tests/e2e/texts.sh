#!/usr/bin/env bash
# The person's own words through the whole program: a settings file saved as
# today's Notepad saves it (UTF-8 without a byte-order mark), with a title
# and a Chinese and a Russian text. Each minute with key presses brings a
# reminder (WorkTimeRemind=1) with the next text and the time spent put in;
# the popup's window text is the title, "&" and all, and screen readers are
# told both.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

dir=$(fresh_folder texts)
printf '[ClockSet]\r\nWorkTimeRemind=1\r\n[Popup]\r\nTitle=休息 & 喝水\r\n[Texts]\r\n1=你已经工作{duration}了，站起来走走\r\n2=Встаньте: {hours} ч {minutes} мин\r\n' \
  >"$dir/LastCondition.ini"
[ "$(head -c 3 "$dir/LastCondition.ini" | od -An -tx1 | tr -d ' ')" = 5b436c ] || fail "the file does not begin with [Cl"


start_program "$dir"
probe wait-window 20000 || fail "main window did not appear"
focus_wine_desktop
# Key presses all along, so that every minute is a minute of use.
(for _ in $(seq 400); do xdotool key --delay 50 a; sleep 0.4; done) &
started_pids+=("$!")

echo "-- minute 1: the first text, in Chinese, under the person's title"
wait_popup_saying "休息 & 喝水" 100
wait_popup_saying "你已经工作0小时1分钟了，站起来走走" 5
[ "$(probe popup-text | head -1 | tr -d '\r')" = "休息 & 喝水" ] || fail "the popup's window text is not the title"

echo "-- minute 2: the next text, in Russian"
wait_popup_saying "Встаньте: 0 ч 2 мин" 75

echo "-- minute 3: round again"
wait_popup_saying "你已经工作0小时3分钟了，站起来走走" 75

probe post || fail "could not post"
wait_exit "$program_pid" 20
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
echo PASS
