#!/usr/bin/env bash
# The executable's folder is found whole when its path is longer than
# MAX_PATH (260) and named in Chinese. (Wine starts a program from such a
# folder only from a Unix path, so this runs from the shell.)
# Arguments: the Wine runner, the stand-in program, a scratch folder.
set -euo pipefail
wine_run=$1 reader=$2 scratch=$3

rm -rf "$scratch"
dir="$scratch"
for part in aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb \
  cccccccccccccccccccccccccccccccccccccccccccccccccc dddddddddddddddddddddddddddddddddddddddddddddddddd \
  eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee 张三; do
  dir="$dir/$part"
done
mkdir -p "$dir"
cp "$reader" "$dir/IniReader.exe"

# shellcheck disable=SC1003  # tr reads '\\' as one backslash
expected="Z:$(tr / '\\' <<<"$dir")\\"
[ ${#expected} -gt 260 ] || { echo "FAIL: the folder is only ${#expected} characters long"; exit 1; }
actual=$("$wine_run" "$dir/IniReader.exe" folder </dev/null)
rm -rf "$scratch"
if [ "$actual" != "$expected" ]; then
  printf 'FAIL: the program found itself in\n  %s\nnot in\n  %s\n' "$actual" "$expected"
  exit 1
fi
echo "PASS (${#expected} characters)"
