#!/usr/bin/env bash
# IdleZarepCheck.exe in this scenario's own copy of the prefix (e2e-lib.sh),
# so that the consent store entries it writes reach no other test: every fact line in order, the camera
# in use and not per the consent store, Windows' Do not disturb and Focus
# (both missing under Wine), the settings with odd values, a
# running copy, a watch that sees a posted lock and unlock and a call begin
# and end and stops when its time is over, and the usage error. It writes no
# file beside itself.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xinput-lib.sh"

check_exe="$E2E_BUILD/tools/IdleZarepCheck.exe"
dir=$(fresh_folder folder "$check_exe" "$E2E_BUILD/tools/StopRemind.exe")
case "$(file -b "$check_exe")" in
  PE32+*) bits=64 ;;
  *) bits=32 ;;
esac
store='HKCU\Software\Microsoft\Windows\CurrentVersion\CapabilityAccessManager'
camera_entry="$store\\ConsentStore\\webcam\\NonPackaged\\C:#Tools#meet.exe"

# Runs the check with the given arguments; sets check_code and check_output.
run_check() {
  check_code=0
  check_output=$("$WINE_RUN" "$dir/IdleZarepCheck.exe" "$@" </dev/null 2>/dev/null | tr -d '\r') || check_code=$?
}
# The fact line with this label ("label: ..."); fails when there is not exactly one.
fact() {
  local lines
  lines=$(grep -F -- "$1: " <<<"$check_output" | grep -c "^$1: " || true)
  [ "$lines" = 1 ] || fail "$lines lines for '$1' in:
$check_output"
  grep "^$1: " <<<"$check_output"
}
expect_fact() {  # label, the whole line after "label: "
  local line
  line=$(fact "$1")
  [ "$line" = "$1: $2" ] || fail "got    '$line'
expected '$1: $2'"
}
# A registry QWORD, through reg add (reg query cannot show one, the check can).
set_qword() { "$WINE_RUN" reg add "$1" /v "$2" /t REG_QWORD /d "$3" /f </dev/null >/dev/null 2>&1; }

echo "-- once: every fact in order, each with the API that answered"
before=$(ls -A "$dir")
run_check
[ "$check_code" = 0 ] || fail "exit code $check_code"
printf '%s\n' "$check_output"
[[ "$(head -1 <<<"$check_output")" == "IdleZarep check "*" ($bits-bit), "*" local time" ]] || fail "no heading"
labels=$(tail -n +2 <<<"$check_output" | sed 's/: .*//')
expected_labels="Windows
Form
Modern Standby
Session
Display
Shell notification state
Foreground window
Program in front
Do not disturb
Focus session
Windows asks for quiet
Microphone, Core Audio
Camera, Media Foundation
Microphone, consent store
Camera, consent store
Call or meeting
Monitors
Monitor 1
Next popup
Popup scale
Settings file
Policies
Setting ClockSet/WorkTimeRemind
Setting ClockSet/RestTimeRemind
Setting Calls/Ignore
Setting Popup/Monitor
Setting Popup/Language
Setting Quiet/DoNotDisturb
Setting Popup/Title
Setting Texts
Setting ClockSet/RepeatRemind
Setting Hours/Days
Setting Hours/Times
Working hours now
Setting Quiet/Programs
IdleZarep running
Mouse block
Keyboard block
Reminders paused
At the computer
Next reminder
Since start-up
Awake since start-up
Asleep since start-up
Last input"
[ "$labels" = "$expected_labels" ] || fail "the facts are not the expected ones, in order:
$(diff <(echo "$expected_labels") <(echo "$labels"))"
while read -r line; do
  [[ "$line" == *": "*"  ["*": "*"]" ]] || fail "no API and raw value in '$line'"
done < <(tail -n +2 <<<"$check_output")
[ "$bits" = 64 ] && want_form="64-bit  [IsWow64Process: FALSE]" || want_form="32-bit, not under WOW64  [IsWow64Process: FALSE]"
expect_fact Form "$want_form"
# Wine's wtsapi32 has the function but does not answer WTSSessionInfoEx:
# the value follows from its error (not documented there, so any), as the
# program reads it too; "not available" only for "not supported" or "invalid
# parameter".
line=$(fact Session)
[[ "$line" =~ ^"Session: "(.*)"  [WTSQuerySessionInformationW(WTSSessionInfoEx): failed, error "([0-9]+)"]"$ ]] ||
  fail "Session: '$line'"
case "${BASH_REMATCH[2]}" in
  50 | 87) want_session="not available on this Windows" ;;
  *) want_session="unknown" ;;
esac
[ "${BASH_REMATCH[1]}" = "$want_session" ] || fail "Session: '$line', not '$want_session'"
# Wine accepts the registration for the session's display status and never
# reports it, so the check waits its second for nothing.
expect_fact Display \
  "unknown: no notification within 1 s  [RegisterPowerSettingNotification: GUID_SESSION_DISPLAY_STATUS registered]"
# Wine has neither the camera's monitor nor (in a fresh prefix) the consent store.
expect_fact "Camera, Media Foundation" "not available on this Windows  [MFCreateSensorActivityMonitor: missing]"
expect_fact "Camera, consent store" "not available on this Windows  [ConsentStore\\webcam: no such key]"
expect_fact "Call or meeting" "no  [the sources above: in use: none]"
# Nor Windows' Do not disturb and Focus sessions: neither holds a reminder.
expect_fact "Do not disturb" "not available on this Windows  [NtQueryWnfStateData: missing]"
expect_fact "Focus session" \
  "not available on this Windows  [Windows.UI.Shell.FocusSessionManager: RoGetActivationFactory failed, 0x80040154]"
expect_fact "Windows asks for quiet" "no  [Do not disturb and Focus session: setting Quiet/DoNotDisturb followed; on: none]"
expect_fact "Settings file" "missing: every setting has its default  [GetFileAttributesW: $("$WINE_RUN" winepath -w "$dir" </dev/null 2>/dev/null | tr -d '\r')\\LastCondition.ini]"
expect_fact "Setting ClockSet/WorkTimeRemind" '60 (the default: no value in the file)  [GetPrivateProfileStringW: ""]'
expect_fact "IdleZarep running" 'no  [OpenMutexA: "Orvanta-Falvox": does not exist]'
expect_fact "Mouse block" 'none (no hook library enabled)  [OpenFileMappingA: "ZAREP_MouseHookDLL_442C0DB1": does not exist]'
expect_fact "Reminders paused" 'no copy running  [WM_COPYDATA: no window of class TFmIdleZarep]'
expect_fact "Setting Popup/Monitor" 'Primary (the default)  [GetPrivateProfileStringW: ""]'
expect_fact "Setting Popup/Language" 'zh-Hans (the default)  [GetPrivateProfileStringW: ""]'
expect_fact "Setting Quiet/DoNotDisturb" '1 (the default: no value in the file)  [GetPrivateProfileStringW: ""]'
expect_fact "Setting ClockSet/RepeatRemind" '0 (the default: no value in the file)  [GetPrivateProfileStringW: ""]'
expect_fact "Setting Hours/Days" 'every day (the default)  [GetPrivateProfileStringW: ""]'
expect_fact "Setting Hours/Times" 'the whole day (the default)  [GetPrivateProfileStringW: ""]'
expect_fact "Setting Quiet/Programs" 'none (the default)  [GetPrivateProfileStringW: ""]'
[[ "$(fact "Working hours now")" =~ ^"Working hours now: inside: reminders may come  [GetLocalTime: "(Mon|Tue|Wed|Thu|Fri|Sat|Sun)" "[0-2][0-9]:[0-5][0-9]"]"$ ]] ||
  fail "$(fact "Working hours now")"
[[ "$(fact "Program in front")" == "Program in front: "*"  [GetWindowThreadProcessId, QueryFullProcessImageNameW: process "* ||
  "$(fact "Program in front")" == "Program in front: none  [GetForegroundWindow: NULL]" ]] || fail "$(fact "Program in front")"
expect_fact "Policies" 'none  [RegOpenKeyExW: HKLM\Software\Policies\IdleZarep: no such key; HKCU\Software\Policies\IdleZarep: no such key]'
expect_fact "Setting Popup/Title" "the program's own (the default)  [ReadFile, no file: \"\"]"
expect_fact "Setting Texts" \
  "the program's own (the default: no [Texts] section in the file)  [ReadFile, no file: no [Texts] section]"
expect_fact "Next popup" \
  "724,651-1024,768 (300x117) on monitor 1 at 96 DPI  [TRemindPop::NextLanding: [Popup] Monitor Primary, work area 0,0-1024,768 (SPI_GETWORKAREA), PopPosY 0]"
expect_fact "Monitor 1" "0,0-1024,768 (1024x768) primary, work area 0,0-1024,768 (1024x768)  [GetMonitorInfoW: \\\\.\\DISPLAY1; GetDpiForMonitor: 96 (100 %)]"
[ "$(ls -A "$dir")" = "$before" ] || fail "the check wrote into its folder"

echo "-- the consent store says a program uses the camera, then that it stopped"
set_qword "$camera_entry" LastUsedTimeStart 134000000000000000
set_qword "$camera_entry" LastUsedTimeStop 0
run_check
expect_fact "Camera, consent store" "in use  [ConsentStore\\webcam: in use: HKCU\\NonPackaged\\C:#Tools#meet.exe]"
expect_fact "Call or meeting" \
  "yes: a reminder waits, at most until the next one is due  [the sources above: in use: camera (consent store)]"
set_qword "$camera_entry" LastUsedTimeStop 134000000600000000
run_check
expect_fact "Camera, consent store" "free  [ConsentStore\\webcam: no entry in use]"
expect_fact "Call or meeting" "no  [the sources above: in use: none]"

echo "-- in use again, by a program that [Calls] Ignore names: shown apart, and no call"
set_qword "$camera_entry" LastUsedTimeStop 0
printf '[Calls]\r\nIgnore=Meet\r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Camera, consent store" \
  "free  [ConsentStore\\webcam: no entry in use; in use but ignored by [Calls] Ignore: HKCU\\NonPackaged\\C:#Tools#meet.exe]"
expect_fact "Call or meeting" "no  [the sources above: in use: none]"
rm "$dir/LastCondition.ini"
set_qword "$camera_entry" LastUsedTimeStop 134000000600000000

echo "-- settings with odd values: each as the program takes it, with the text it read"
while IFS='|' read -r work rest want_work want_rest; do
  printf '[clockset]\r\nWorkTimeRemind=%s\r\nRestTimeRemind=%s\r\n' "$work" "$rest" >"$dir/LastCondition.ini"
  run_check
  expect_fact "Setting ClockSet/WorkTimeRemind" "$want_work"
  expect_fact "Setting ClockSet/RestTimeRemind" "$want_rest"
done <<'EOF_CASES'
 45 |5min|45 (the file)  [GetPrivateProfileStringW: "45"]|5 (the default: the value is not a whole number)  [GetPrivateProfileStringW: "5min"]
"30"|-3|30 (the file)  [GetPrivateProfileStringW: "30"]|-3 (the file)  [GetPrivateProfileStringW: "-3"]
0x10||16 (the file)  [GetPrivateProfileStringW: "0x10"]|5 (the default: no value in the file)  [GetPrivateProfileStringW: ""]
99999999999|0|60 (the default: the value is not a whole number)  [GetPrivateProfileStringW: "99999999999"]|0 (the file)  [GetPrivateProfileStringW: "0"]
EOF_CASES
printf '[Calls]\r\nIgnore= VoiceMeeter.exe;;NVIDIA Broadcast \r\n[Popup]\r\nMonitor=ACTIVE\r\nLanguage=auto\r\n[Quiet]\r\nDoNotDisturb=2\r\n' >"$dir/LastCondition.ini"
run_check
# Wine's display language follows the locale, here C.UTF-8: English.
expect_fact "Setting Popup/Language" 'en (Auto: Windows display languages en-US) (the file)  [GetPrivateProfileStringW: "auto"]'
expect_fact "Setting Calls/Ignore" 'voicemeeter.exe; nvidia broadcast (the file)  [GetPrivateProfileStringW: "VoiceMeeter.exe;;NVIDIA Broadcast"]'
expect_fact "Setting Popup/Monitor" 'Active (the file)  [GetPrivateProfileStringW: "ACTIVE"]'
expect_fact "Setting Quiet/DoNotDisturb" \
  '1 (the default: the value is out of range (0 to 1))  [GetPrivateProfileStringW: "2"]'
expect_fact "Next popup" \
  "724,651-1024,768 (300x117) on monitor 1 at 96 DPI  [TRemindPop::NextLanding: [Popup] Monitor Active, work area 0,0-1024,768, PopPosY 0]"
fact "Settings file" | grep -q '^Settings file: present  \[' || fail "the settings file is not seen"
printf '[Quiet]\r\nDoNotDisturb=0\r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting Quiet/DoNotDisturb" '0 (the file)  [GetPrivateProfileStringW: "0"]'
expect_fact "Windows asks for quiet" \
  "ignored ([Quiet] DoNotDisturb is 0)  [Do not disturb and Focus session: setting Quiet/DoNotDisturb 0, ignored; on: none]"

echo "-- the person's title and texts, saved by today's Notepad (UTF-8 without a byte-order mark)"
printf '[Popup]\r\nTitle= 休息一下 \r\n[Texts]\r\n1=站起来走走，{duration}了\r\n2=\r\n3=Встаньте & разомнитесь\r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting Popup/Title" '"休息一下" (the file)  [ReadFile, UTF-8: "休息一下"]'
expect_fact "Setting Texts" \
  '2 texts, in turn: "站起来走走，{duration}了"; "Встаньте & разомнитесь" (the file)  [ReadFile, UTF-8: [Texts] "站起来走走，{duration}了" "" "Встаньте & разомнитесь"]'
printf '\xff\xfe[\x00T\x00e\x00x\x00t\x00s\x00]\x00\n\x001\x00=\x00\x11\x4f\x6f\x60' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting Texts" '1 text: "休息" (the file)  [ReadFile, UTF-16 LE: [Texts] "休息"]'
printf '[Texts]\r\n1=Caf\xe9\r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting Texts" '1 text: "Café" (the file)  [ReadFile, ANSI (code page 1252): [Texts] "Café"]'
printf '[Texts]\r\n1=  \r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting Texts" "the program's own (the default: no text in the section)  [ReadFile, UTF-8: [Texts] \"\"]"
echo "-- working hours, the repeat and the programs that hold a reminder: as read, or why passed over"
printf '[ClockSet]\r\nRepeatRemind=25\r\n[Hours]\r\nDays=fri-MON\r\nTimes=9:00-12:00; 22:00-02:00\r\n[Quiet]\r\nPrograms=PowerPnt.exe;;obs64 \r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting ClockSet/RepeatRemind" '25 (the file)  [GetPrivateProfileStringW: "25"]'
expect_fact "Setting Hours/Days" 'Mon; Fri-Sun (the file)  [GetPrivateProfileStringW: "fri-MON"]'
expect_fact "Setting Hours/Times" '09:00-12:00; 22:00-02:00 (the file)  [GetPrivateProfileStringW: "9:00-12:00; 22:00-02:00"]'
expect_fact "Setting Quiet/Programs" 'powerpnt.exe; obs64 (the file)  [GetPrivateProfileStringW: "PowerPnt.exe;;obs64"]'
printf '[ClockSet]\r\nRepeatRemind=1441\r\n[Hours]\r\nDays=Mon,Tue\r\nTimes=9-17\r\n' >"$dir/LastCondition.ini"
run_check
expect_fact "Setting ClockSet/RepeatRemind" \
  '0 (the default: the value is out of range (0 to 1440))  [GetPrivateProfileStringW: "1441"]'
expect_fact "Setting Hours/Days" \
  'every day (the file; "Mon,Tue" is not a day (Mon, Tue, Wed, Thu, Fri, Sat or Sun), so the value is passed over)  [GetPrivateProfileStringW: "Mon,Tue"]'
expect_fact "Setting Hours/Times" \
  'the whole day (the file; "9-17" is not a range of times (HH:MM-HH:MM), so the value is passed over)  [GetPrivateProfileStringW: "9-17"]'
fact "Working hours now" | grep -q '^Working hours now: inside: reminders may come  \[GetLocalTime: ' ||
  fail "$(fact "Working hours now") (a value passed over is always)"
# Now inside and outside: a range round the hour now (over midnight when it
# must), and one starting two hours on. Hours, not minutes: the check's run
# cannot cross the edge of either.
hour=$((10#$(date +%H)))
printf '[Hours]\r\nTimes=%02d:00-%02d:00\r\n' $(((hour + 23) % 24)) $(((hour + 2) % 24)) >"$dir/LastCondition.ini"
run_check
fact "Working hours now" | grep -q '^Working hours now: inside: reminders may come  \[GetLocalTime: ' ||
  fail "$(fact "Working hours now") (inside expected)"
printf '[Hours]\r\nTimes=%02d:00-%02d:00\r\n' $(((hour + 2) % 24)) $(((hour + 3) % 24)) >"$dir/LastCondition.ini"
run_check
fact "Working hours now" | grep -q '^Working hours now: outside: no reminder comes and none waits; use is still counted  \[' ||
  fail "$(fact "Working hours now") (outside expected)"
rm "$dir/LastCondition.ini"

echo "-- policies: the machine's before the user's before the file; a value of the wrong type or range passed over"
printf '[ClockSet]\r\nWorkTimeRemind=45\r\nRestTimeRemind=9\r\n[Popup]\r\nMonitor=Active\r\n' >"$dir/LastCondition.ini"
machine_key='HKLM\Software\Policies\IdleZarep'
user_key='HKCU\Software\Policies\IdleZarep'
set_policy() { "$WINE_RUN" reg add "$1" /v "$2" /t "$3" /d "$4" /f </dev/null >/dev/null 2>&1 || fail "reg add $*"; }
set_policy "$machine_key" WorkTimeRemind REG_DWORD 30
set_policy "$user_key" WorkTimeRemind REG_DWORD 40
set_policy "$machine_key" RestTimeRemind REG_SZ 3
set_policy "$user_key" RestTimeRemind REG_DWORD 4294967295
set_policy "$user_key" CallsIgnore REG_SZ 'Teams.exe; zoom'
set_policy "$machine_key" PopupMonitor REG_SZ Left
set_policy "$user_key" DoNotDisturb REG_DWORD 0
set_policy "$user_key" PopupLanguage REG_SZ pt_PT
set_policy "$user_key" PopupTitle REG_SZ 'Health & safety'
set_policy "$machine_key" Texts REG_MULTI_SZ 'Stand up\0休息一下'
set_policy "$user_key" Texts REG_SZ 'ignored'
set_policy "$machine_key" RepeatRemind REG_DWORD 15
set_policy "$user_key" HoursDays REG_SZ 'Mon-Fri'
set_policy "$machine_key" HoursTimes REG_SZ '8:00-20:00;x'
set_policy "$user_key" QuietPrograms REG_SZ 'POWERPNT.EXE'
run_check
expect_fact "Setting Popup/Title" \
  '"Health & safety" (policy for the user)  [RegQueryValueExW: HKCU\Software\Policies\IdleZarep\PopupTitle REG_SZ "Health & safety"]'
expect_fact "Setting Texts" \
  '2 texts, in turn: "Stand up"; "休息一下" (policy for the machine)  [RegQueryValueExW: HKLM\Software\Policies\IdleZarep\Texts REG_MULTI_SZ "Stand up" "休息一下"]'
expect_fact "Policies" \
  'for the machine and for the user  [RegOpenKeyExW: HKLM\Software\Policies\IdleZarep: present; HKCU\Software\Policies\IdleZarep: present]'
expect_fact "Setting ClockSet/WorkTimeRemind" \
  '30 (policy for the machine)  [RegQueryValueExW: HKLM\Software\Policies\IdleZarep\WorkTimeRemind REG_DWORD 30]'
expect_fact "Setting ClockSet/RestTimeRemind" \
  '9 (the file; policy for the machine ignored: REG_SZ "3" is not a REG_DWORD; policy for the user ignored: REG_DWORD 4294967295 is out of range (0 to 2147483647))  [GetPrivateProfileStringW: "9"]'
expect_fact "Setting Calls/Ignore" \
  'teams.exe; zoom (policy for the user)  [RegQueryValueExW: HKCU\Software\Policies\IdleZarep\CallsIgnore REG_SZ "Teams.exe; zoom"]'
expect_fact "Setting Popup/Monitor" \
  'Active (the file; policy for the machine ignored: REG_SZ "Left" is not Primary or Active)  [GetPrivateProfileStringW: "Active"]'
expect_fact "Setting Quiet/DoNotDisturb" \
  '0 (policy for the user)  [RegQueryValueExW: HKCU\Software\Policies\IdleZarep\DoNotDisturb REG_DWORD 0]'
expect_fact "Setting Popup/Language" \
  'pt-BR (policy for the user)  [RegQueryValueExW: HKCU\Software\Policies\IdleZarep\PopupLanguage REG_SZ "pt_PT"]'
expect_fact "Setting ClockSet/RepeatRemind" \
  '15 (policy for the machine)  [RegQueryValueExW: HKLM\Software\Policies\IdleZarep\RepeatRemind REG_DWORD 15]'
expect_fact "Setting Hours/Days" \
  'Mon-Fri (policy for the user)  [RegQueryValueExW: HKCU\Software\Policies\IdleZarep\HoursDays REG_SZ "Mon-Fri"]'
expect_fact "Setting Hours/Times" \
  'the whole day (policy for the machine; "x" is not a range of times (HH:MM-HH:MM), so the value is passed over)  [RegQueryValueExW: HKLM\Software\Policies\IdleZarep\HoursTimes REG_SZ "8:00-20:00;x"]'
expect_fact "Setting Quiet/Programs" \
  'powerpnt.exe (policy for the user)  [RegQueryValueExW: HKCU\Software\Policies\IdleZarep\QuietPrograms REG_SZ "POWERPNT.EXE"]'
rm "$dir/LastCondition.ini"
run_check
expect_fact "Settings file" "missing: every setting without a policy has its default  [GetFileAttributesW: $("$WINE_RUN" winepath -w "$dir" </dev/null 2>/dev/null | tr -d '\r')\\LastCondition.ini]"
expect_fact "Setting ClockSet/WorkTimeRemind" \
  '30 (policy for the machine)  [RegQueryValueExW: HKLM\Software\Policies\IdleZarep\WorkTimeRemind REG_DWORD 30]'
"$WINE_RUN" reg delete "$machine_key" /f </dev/null >/dev/null 2>&1 || fail "the machine's policies could not be removed"
"$WINE_RUN" reg delete "$user_key" /f </dev/null >/dev/null 2>&1 || fail "the user's policies could not be removed"
run_check
expect_fact "Policies" 'none  [RegOpenKeyExW: HKLM\Software\Policies\IdleZarep: no such key; HKCU\Software\Policies\IdleZarep: no such key]'
expect_fact "Setting ClockSet/WorkTimeRemind" '60 (the default: no value in the file)  [GetPrivateProfileStringW: ""]'

echo "-- a running copy: its process, found by the marker and the window"
start_program "$dir"
probe wait-window 20000 || fail "the program's window did not appear"
run_check
line=$(fact "IdleZarep running")
[[ "$line" =~ ^"IdleZarep running: yes, process "[0-9]+" (IdleZarep.exe)  [OpenMutexA: \"Orvanta-Falvox\": exists]"$ ]] ||
  fail "running copy: '$line'"
expect_fact "Keyboard block" "the program's own  [OpenFileMappingA, GetSecurityInfo: \"ZAREP_KeyboardHookDLL_442C0DB1\": exists]"
expect_fact "Reminders paused" 'no  [WM_COPYDATA: answer 1]'
probe post
wait_exit "$program_pid" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code after the check"

echo "-- --watch 3: a posted lock and unlock, a call starting and ending, input after a minute without, the time's end"
watch_log="$E2E_WORK/watch.txt"
("$WINE_RUN" "$dir/IdleZarepCheck.exe" --watch 3 </dev/null >"$watch_log" 2>/dev/null) &
watch_pid=$!
started_pids+=("$watch_pid")
# Waits up to $2 seconds for a line of the watch matching the pattern $1.
wait_watch() {
  for _ in $(seq $(($2 * 10))); do
    grep -q -- "$1" "$watch_log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the watch did not print '$1' within $2 s:
$(cat "$watch_log")"
}
wait_watch 'Lock and unlock: watched  \[WTSRegisterSessionNotification: window 0x[0-9A-F]*\]' 30
wait_watch '^Windows asks for quiet: no  \[Do not disturb and Focus session: setting Quiet/DoNotDisturb followed; on: none\]' 10
window=$(grep -o 'window 0x[0-9A-F]*' "$watch_log" | head -1 | cut -d' ' -f2)
probe post-to "$window" 0x2B1 7 1
probe post-to "$window" 0x2B1 8 1
time_re='[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
wait_watch "^$time_re  locked  \[WM_WTSSESSION_CHANGE: WTS_SESSION_LOCK (7), session 1\]" 10
wait_watch "^$time_re  unlocked  \[WM_WTSSESSION_CHANGE: WTS_SESSION_UNLOCK (8), session 1\]" 10
set_qword "$camera_entry" LastUsedTimeStart 134000000900000000
wait_watch "^$time_re  call started  \[the call sources: in use: camera (consent store)\]" 20
set_qword "$camera_entry" LastUsedTimeStop 134000001200000000
wait_watch "^$time_re  call ended  \[the call sources: in use: none\]" 20
# Input, then the pause that the watch reports (a minute without input), then
# input. The pause is measured as the session stamps input, which a loaded
# machine can do seconds after the move: the second move waits until the
# session itself counts the first one over a minute old.
focus_wine_desktop
# Sets `stamped` (the session's last input time) and `age` (its age in ms).
last_input() {
  local answer
  answer=$(probe last-input | tr -d '\r') || fail "the last input time could not be read"
  read -r stamped age <<<"$answer"
}
last_input
input_before=$stamped
xdotool mousemove 300 300
for _ in $(seq 300); do
  last_input
  [ "$stamped" != "$input_before" ] && [ "$age" -ge 61000 ] && break
  sleep 1
done
[ "$stamped" != "$input_before" ] || fail "the first move was never stamped as input"
[ "$age" -ge 61000 ] || fail "the session's last input did not age a minute ($age ms)"
xdotool mousemove 500 400
wait_watch "^$time_re  input after 1 min [0-5][0-9] s without  \[GetLastInputInfo: dwTime [0-9]*, before it [0-9]*\]" 20
wait_exit "$watch_pid" 200
[ "$exit_code" = 0 ] || fail "the watch's exit code is $exit_code, not 0, at the end of its time"
tr -d '\r' <"$watch_log" >"$watch_log.lf"
cat "$watch_log.lf"
# The first move may end a minute without input too, when the desktop's
# start (the prefix's first input) was long enough before it.
events=$(sed -n "s/^$time_re  //p" "$watch_log.lf" | sed 's/  \[.*//; s/^input after .* without$/input after a pause/' | uniq)
[ "$events" = "locked
unlocked
call started
call ended
input after a pause
watch ended: the time is over" ] || fail "the watch's events, in order, are not the expected ones"

echo "-- bad arguments: a usage line and exit code 2; --help: the same line and 0"
for args in "--watch" "--watch 0" "--watch -5" "--watch 1.5" "--watch abc" "--watch 10081" "--watch 5 more" "--bogus" "watch"; do
  # shellcheck disable=SC2086  # the words are the arguments
  run_check $args
  [ "$check_code" = 2 ] || fail "'$args': exit code $check_code, not 2"
  [ "$check_output" = "usage: IdleZarepCheck.exe [--watch MINUTES]  (MINUTES: 1 to 10080)" ] ||
    fail "'$args': printed '$check_output'"
done
run_check --help
{ [ "$check_code" = 0 ] && [[ "$check_output" == usage:* ]]; } || fail "--help: exit $check_code, '$check_output'"
[ "$(ls -A "$dir")" = "$before" ] || fail "the check wrote into its folder"
echo PASS
