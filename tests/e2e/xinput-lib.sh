# Real X input for the end-to-end scripts: xdotool into the Wine virtual
# desktop window, where Wine turns it into Windows input for low-level hooks.

# Waits for the desktop window and gives it the X input focus.
focus_wine_desktop() {
  local id=
  for _ in $(seq 100); do
    # The topmost (listed last): a scenario's own prefix opens its desktop
    # over the tier's, which the tier's hidden keeper window keeps open.
    id=$(xdotool search --name '^Default - Wine desktop$' 2>/dev/null | tail -n1) && [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || fail "no Wine desktop window on $DISPLAY"
  xdotool windowfocus "$id"
}

# Waits up to $2 seconds for a line matching the regular expression $3 in file $1.
wait_line() {
  local file=$1 seconds=$2 pattern=$3
  for _ in $(seq $((seconds * 10))); do
    grep -Eq "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
