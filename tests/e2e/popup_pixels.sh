#!/usr/bin/env bash
# A real popup at full height in the Wine desktop, checked pixel by pixel
# in a screenshot of the X display; then real pointer input: hovering the
# text underlines it, a click on the background slides the popup away.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/pixel-lib.sh"

show_exe="$E2E_BUILD/tests/e2e/e2e_popup_show.exe"
work="$E2E_WORK"  # made afresh by e2e-lib.sh

echo "-- one reminder slides up at the bottom-right corner of the work area"
# It stays until the click at the end, however slowly the checks run.
show_popup_at_corner 300 117 --until-clicked
[ "$(probe count-popups | tr -d '\r')" = 1 ] || fail "not exactly one popup"
echo "-- its window text, read from another program, is its title"
popup_text=$(probe popup-text | tr -d '\r')
[ "$popup_text" = "健康提示" ] || fail "the popup's window text is '$popup_text'"
read -r _ title_left title_top title_width _ < <(grep '^lblTitle' "$work/show.out")
read -r _ text_left text_top text_width text_height < <(grep '^lblTxt' "$work/show.out")
face=$(awk '/^face/ {print $2}' "$work/show.out" | tr -d '\r')
left=$((area_right - 300))
top=$((area_bottom - 117))

shot screen
crop screen "300x117+$left+$top" popup
crop screen "420x200+$((area_right - 420))+$((area_bottom - 200))" corner

echo "-- a 2-pixel frame in the window colour on the left, top and right"
for y in 0 1 2 40 80 112 115 116; do
  for x in 0 1 298 299; do expect_pixel "$x" "$y" "$face" "frame"; done
done
for x in 0 50 150 250 299; do
  expect_pixel "$x" 0 "$face" "frame"
  expect_pixel "$x" 1 "$face" "frame"
done

echo "-- the gradient's first row is the start colour"
for x in 2 60 120 180 240 297; do expect_pixel "$x" 2 99CCFF "gradient row 0"; done

echo "-- the bar's four blocks on rows 113 to 116: top shade above, bottom shade below"
check_bar_block 79 113 116 FFFF33 FFCC33
check_bar_block 180 113 116 F7A310 CC0000
check_bar_block 227 113 116 3399CC 2B2990
check_bar_block 274 113 116 99CC99 0F8D30

echo "-- the title and the text are Chinese glyphs, not boxes: every character differs"
cell=$((title_width / 4))
glyph_cells title "$title_left" "$title_top" "$cell" 12 4 12
glyph_cells text "$text_left" "$text_top" 12 12 6 12

echo "-- the pointer over the text underlines it; off the text, it is plain again"
crop screen "${text_width}x${text_height}+$((left + text_left))+$((top + text_top))" text_plain
# Takes screenshot $1 of the text, up to 20 s until the test $2 holds.
shoot_text_until() {
  for _ in $(seq 40); do
    shot "$1"
    crop "$1" "${text_width}x${text_height}+$((left + text_left))+$((top + text_top))" "text_$1"
    "$2" && return 0
    sleep 0.5
  done
  return 1
}
hover_shown() { differ text_plain text_hover && [ "$(ink_pixels text_hover)" -gt "$(ink_pixels text_plain)" ]; }
plain_again() { ! differ text_plain text_after; }
xdotool mousemove $((left + text_left + 20)) $((top + text_top + 4))
shoot_text_until hover hover_shown || true
differ text_plain text_hover || fail "the hover font did not show"
[ "$(ink_pixels text_hover)" -gt "$(ink_pixels text_plain)" ] || fail "the hover font added no underline"
xdotool mousemove $((left + 290)) $((top + 60))
shoot_text_until after plain_again || true
differ text_plain text_after && fail "the text did not go back to its own font"

echo "-- a click on the background slides the popup away; the component counts it closed"
xdotool click 1
wait_exit "$show_pid" 20
[ "$exit_code" = 0 ] || fail "helper did not end with no popup open (exit code $exit_code)"
[ "$(probe count-popups | tr -d '\r')" = 0 ] || fail "popup still visible"
echo "screenshot: $work/corner.png"
echo PASS
