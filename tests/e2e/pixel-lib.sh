# shellcheck disable=SC2154  # work and show_exe come from the sourcing script
# Screenshot checks for the popup scripts. They work in "$work": `shot`
# saves the X screen, `crop` cuts a named piece out of a saved picture, and
# the pixel checks read the piece named "popup".

shot() { import -window root "$work/$1.png"; }
crop() { convert "$work/$1.png" -crop "$2" +repage "$work/$3.png"; }
# Colour of pixel x,y of the popup crop as RRGGBB.
pixel() { convert "$work/popup.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }
expect_pixel() {
  local x=$1 y=$2 want=$3 what=$4 got
  got=$(pixel "$x" "$y")
  [ "$got" = "$want" ] || fail "$what: pixel $x,$y is $got, not $want"
}
differ() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != 0 ]; }
ink_pixels() { convert "$work/$1.png" -colorspace Gray -threshold 50% -negate -format "%[fx:int(mean*w*h+0.5)]" info:; }

# The bar's block at column x: its top row in the top shade, its bottom row in the bottom shade.
check_bar_block() {  # x top-row bottom-row top-shade bottom-shade
  expect_pixel "$1" "$2" "$4" "bar top row"
  expect_pixel "$1" "$3" "$5" "bar bottom row"
}

# `count` character cells of `width` × `height` from left,top of the popup:
# each has ink, and no two look the same (boxes for missing glyphs would).
glyph_cells() {  # name left top cell-width cell-height count least-ink
  local name=$1 x=$2 y=$3 w=$4 h=$5 n=$6 ink=$7 i j
  for i in $(seq 0 $((n - 1))); do
    crop popup "${w}x${h}+$((x + i * w))+$y" "$name$i"
    [ "$(ink_pixels "$name$i")" -ge "$ink" ] || fail "$name character $i has hardly any ink"
  done
  for i in $(seq 0 $((n - 2))); do
    for j in $(seq $((i + 1)) $((n - 1))); do
      differ "$name$i" "$name$j" || fail "$name characters $i and $j look the same (boxes?)"
    done
  done
}

# Starts "$show_exe" (its report goes to "$work/show.out") and waits until its
# popup of `width` × `height` stands at the work area's bottom-right corner.
# Sets show_pid, area_right and area_bottom.
show_popup_at_corner() {  # width height [popup_show's arguments]
  ("$WINE_RUN" "$show_exe" "${@:3}" >"$work/show.out") &
  show_pid=$!
  started_pids+=("$show_pid")
  read -r _ _ area_right area_bottom < <(probe workarea | tr -d '\r')
  local want_rect="$((area_right - $1)) $((area_bottom - $2)) $area_right $area_bottom"
  for _ in $(seq 200); do
    [ "$(probe popup-rect | tr -d '\r')" = "$want_rect" ] && return 0
    sleep 0.1
  done
  fail "popup not at $want_rect (got '$(probe popup-rect | tr -d '\r')')"
}
