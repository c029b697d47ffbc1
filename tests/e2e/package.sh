#!/usr/bin/env bash
# The release package: it holds exactly the expected files; unpacked into a
# fresh folder and a fresh Wine prefix, the program runs hidden from there,
# writes nothing, the packaged IdleZarepCheck.exe sees it, and the packaged
# StopRemind.exe ends it.
# Environment (set by CTest): CPACK, WINDRES, OBJDUMP, PACKAGE_FILES, PACKAGE_VERSION,
# PACKAGE_BITS (32 or 64: the form of this build, which the package must hold),
# POLICY_FILES (the administrative templates, under policy/).
# A prefix of its own, made from nothing (see e2e-lib.sh).
# shellcheck disable=SC2034  # read by e2e-lib.sh
e2e_fresh_prefix=1
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
export IDLEZAREP_WINEPREFIX="$E2E_WORK/prefix"

echo "-- the package holds exactly the expected files, in one folder"
"$CPACK" --config "$E2E_BUILD/CPackConfig.cmake" -B "$E2E_WORK/cpack" >/dev/null || fail "cpack failed"
zips=("$E2E_WORK"/cpack/*.zip)
{ [ ${#zips[@]} = 1 ] && [ -f "${zips[0]}" ]; } || fail "no single zip: ${zips[*]}"
zip=${zips[0]}
top=$(basename "$zip" .zip)
expected=$(for f in $PACKAGE_FILES $POLICY_FILES; do echo "$top/$f"; done | sort)
actual=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[ "$actual" = "$expected" ] || fail "package files differ:$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]')"

# A folder name with a blank and characters outside the system's code page,
# as people's folders often have.
unpacked="$E2E_WORK/张三 unpacked here"
unzip -q "$zip" -d "$unpacked"
dir="$unpacked/$top"

echo "-- it is the $PACKAGE_BITS-bit form: its name says so, and every program and library in it is built for it"
[ "$top" = "IdleZarep-$PACKAGE_VERSION-win$PACKAGE_BITS" ] || fail "package name $top is not the $PACKAGE_BITS-bit form's"
case "$PACKAGE_BITS" in 32) machine=pei-i386 ;; 64) machine=pei-x86-64 ;; *) fail "PACKAGE_BITS is $PACKAGE_BITS" ;; esac
for f in "$dir"/*.exe "$dir"/*.dll; do
  format=$("$OBJDUMP" -f "$f" 2>/dev/null | sed -n 's/.*file format //p') || format="of another machine"
  [ "$format" = "$machine" ] || fail "$(basename "$f") is $format, not $machine"
done

echo "-- the text files have Windows line endings; the sample settings hold the defaults"
for f in README.txt LastCondition.ini $POLICY_FILES; do
  [ "$(grep -c $'\r$' "$dir/$f")" = "$(wc -l <"$dir/$f")" ] || fail "$f: not every line ends in CR LF"
done
grep -q $'^\\[ClockSet\\]\r$' "$dir/LastCondition.ini" || fail "sample settings: no [ClockSet]"
grep -q $'^WorkTimeRemind=60\r$' "$dir/LastCondition.ini" || fail "sample settings: WorkTimeRemind is not 60"
grep -q $'^RestTimeRemind=5\r$' "$dir/LastCondition.ini" || fail "sample settings: RestTimeRemind is not 5"
grep -q $'^\\[Popup\\]\r$' "$dir/LastCondition.ini" || fail "sample settings: no [Popup]"
grep -q $'^Monitor=Primary\r$' "$dir/LastCondition.ini" || fail "sample settings: Monitor is not Primary"
grep -q $'^Language=\r$' "$dir/LastCondition.ini" || fail "sample settings: Language is not empty"
grep -q $'^\\[Quiet\\]\r$' "$dir/LastCondition.ini" || fail "sample settings: no [Quiet]"
grep -q $'^DoNotDisturb=1\r$' "$dir/LastCondition.ini" || fail "sample settings: DoNotDisturb is not 1"

echo "-- the executable carries its version and an as-invoker manifest"
resources=$("$WINDRES" -i "$dir/IdleZarep.exe" -O rc)
grep -q "VALUE \"FileVersion\", \"$PACKAGE_VERSION\"" <<<"$resources" || fail "no FileVersion $PACKAGE_VERSION"
grep -q 'level=""asInvoker""' <<<"$resources" || fail "no asInvoker manifest"
grep -q 'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""' <<<"$resources" || fail "manifest names no Windows 10"
grep -q '>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$resources" || fail "manifest declares no per-monitor DPI awareness"
grep -q '>true/pm</dpiAware>' <<<"$resources" || fail "manifest lacks the older DPI awareness form"

echo "-- the programs' icon has every size, and Windows reads each of its images"
"$WINE_RUN" --prepare
for f in IdleZarep.exe StopRemind.exe; do
  file="Z:${dir//\//\\}\\$f"
  sizes=$(probe icon-sizes "$file" </dev/null | tr -d '\r') || fail "$f: no icon"
  [ "$sizes" = "16 20 24 32 40 48 64 256" ] || fail "$f: the icon's images that can be read are '$sizes'"
done

echo "-- in a fresh Wine prefix it runs hidden, and the packaged StopRemind.exe ends it"
start_program "$dir"
probe wait-window 30000 || fail "main window did not appear"
probe hidden || fail "main window is visible"
echo "-- the packaged IdleZarepCheck.exe sees the running copy and the packaged settings"
check_output=$("$WINE_RUN" "$dir/IdleZarepCheck.exe" </dev/null 2>/dev/null | tr -d '\r') || fail "IdleZarepCheck.exe failed"
grep -q '^IdleZarep running: yes, process [0-9]* (IdleZarep.exe)  \[' <<<"$check_output" || fail "the check does not see the program"
grep -q '^Settings file: present  \[' <<<"$check_output" || fail "the check does not see the settings"
grep -q '^Setting ClockSet/WorkTimeRemind: 60 (the file)  \[GetPrivateProfileStringW: "60"\]$' <<<"$check_output" ||
  fail "the check does not read the packaged WorkTimeRemind"
stop_code=0
"$WINE_RUN" "$dir/StopRemind.exe" </dev/null || stop_code=$?
[ "$stop_code" = 0 ] || fail "StopRemind.exe: exit code $stop_code, not 0"
wait_exit "$program_pid" 20
[ "$exit_code" = 0 ] || fail "the program's exit code is $exit_code, not 0"

echo "-- nothing was written beside the program"
after=$(cd "$unpacked" && find . -type f | sed 's|^\./||' | sort)
[ "$after" = "$expected" ] || fail "the folder changed:$(diff <(echo "$expected") <(echo "$after") | grep '^[<>]')"
echo PASS
