#!/usr/bin/env bash
# The popup on a screen scaled to 150 % (144 dots per inch), in a Wine
# prefix of its own: 450 × 176 at the work area's bottom-right, a 3-pixel
# frame, the gradient and a 6-pixel bar drawn at that size, the text in a
# font half as tall again with its Chinese glyphs drawn; then a real click
# on its background slides it away. Leaves a screenshot of the corner.
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/pixel-lib.sh"

show_exe="$E2E_BUILD/tests/e2e/e2e_popup_show.exe"
work="$E2E_WORK"

# Wine takes the scale from the prefix's LogPixels when its server starts,
# and then every process sees it: this scenario's own prefix (e2e-lib.sh),
# so the other tests keep 96. Its virtual desktop has a name of its own, to
# find its window.
desktop_name=Scaled150
# A new prefix's first minutes under load can refuse a setting: try again.
set_value() {  # key name type data
  for _ in 1 2 3 4 5; do
    "$WINE_RUN" reg add "$1" /v "$2" /t "$3" /d "$4" /f </dev/null >/dev/null 2>&1 && return 0
    sleep 2
  done
  fail "could not set $1\\$2 in $IDLEZAREP_WINEPREFIX"
}
"$WINE_RUN" --prepare
if ! "$WINE_RUN" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null | tr -d '\r' | grep -q '0x90$'; then
  set_value 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 144
  set_value 'HKCU\Software\Wine\Explorer' Desktop REG_SZ "$desktop_name"
  set_value 'HKCU\Software\Wine\Explorer\Desktops' "$desktop_name" REG_SZ 1024x768
  "$WINE_RUN" --stop  # returns once the old server has gone
  "$WINE_RUN" --prepare
fi

value() { awk -v k="$1" '$1 == k {print $2, $3}' "$work/show.out" | tr -d '\r'; }

echo "-- one reminder at 144 dots per inch slides up at the bottom-right corner of the work area"
# It stays until the click at the end, however slowly the checks run: the
# click is then what closes it, not its hold time.
show_popup_at_corner 450 176 --until-clicked
read -r dpi _ <<<"$(value dpi)"
[ "$dpi" = 144 ] || fail "the popup was shown at $dpi dots per inch, not 144"
read -r _ title_left title_top title_width _ < <(grep '^lblTitle' "$work/show.out" | tr -d '\r')
read -r _ text_left text_top text_width text_height < <(grep '^lblTxt' "$work/show.out" | tr -d '\r')
face=$(value face | cut -d' ' -f1)
read -r line_height line_height_96 <<<"$(value lineheight)"
left=$((area_right - 450))
top=$((area_bottom - 176))

# This prefix's desktop lies over any other on the display.
desktop=$(xdotool search --name "$desktop_name" | head -1)
[ -n "$desktop" ] && xdotool windowraise "$desktop"
sleep 0.5
shot screen
crop screen "450x176+$left+$top" popup
crop screen "630x300+$((area_right - 630))+$((area_bottom - 300))" corner

echo "-- a 3-pixel frame in the window colour on the left, top and right"
for y in 0 1 2 3 60 120 169 172 175; do
  for x in 0 1 2 447 448 449; do expect_pixel "$x" "$y" "$face" "frame"; done
done
for x in 0 75 225 375 449; do
  for y in 0 1 2; do expect_pixel "$x" "$y" "$face" "frame"; done
done

echo "-- the gradient starts on row 3 with the start colour"
for x in 3 90 180 270 360 446; do expect_pixel "$x" 3 99CCFF "gradient row 0"; done

echo "-- the bar's four blocks on rows 170 to 175: top shade above, bottom shade below"
check_bar_block 118 170 175 FFFF33 FFCC33
check_bar_block 270 170 175 F7A310 CC0000
check_bar_block 340 170 175 3399CC 2B2990
check_bar_block 411 170 175 99CC99 0F8D30

echo "-- the text's line height is about 1.5 times that at 96 ($line_height against $line_height_96)"
# (the font's leading is rounded to whole pixels at each size, so not exactly)
{ [ $((line_height * 10)) -ge $((line_height_96 * 13)) ] && [ $((line_height * 10)) -le $((line_height_96 * 17)) ]; } ||
  fail "line height $line_height is not about 1.5 times $line_height_96"
[ $((text_height % line_height)) = 0 ] || fail "the text is $text_height high, not whole lines of $line_height"
[ "$text_width" -le 378 ] || fail "the text is $text_width wide, wider than 378"

echo "-- the title and the text are Chinese glyphs, not boxes: every character differs"
glyph_cells title "$title_left" "$title_top" $((title_width / 4)) 18 4 20
glyph_cells text "$text_left" "$text_top" 18 18 6 20

echo "-- a real click on the background slides the popup away"
xdotool mousemove $((left + 440)) $((top + 90)) click 1
wait_exit "$show_pid" 20
[ "$exit_code" = 0 ] || fail "helper did not end with no popup open (exit code $exit_code)"
[ "$(probe count-popups | tr -d '\r')" = 0 ] || fail "popup still visible"
echo "screenshot: $work/corner.png"
echo PASS
