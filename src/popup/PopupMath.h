#pragma once
// The reminder popup's arithmetic, apart from Windows: scaled division,
// the screen's scale, gradient colours, slide steps, stacking and the
// paint rectangles.
#include <cstdint>

#include "ui/Color.h"

namespace idlezarep {

// a × b / c through a 64-bit product, rounded to the nearest integer with
// exact halves rounded away from zero. A zero c, or a result beyond
// ±2147483647, gives -1, as Windows' MulDiv does.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Windows' 100 %: the popup's sizes are given for a screen of 96 dots per inch.
inline constexpr std::int32_t kDefaultDpi = 96;

// A length given for 96 dots per inch, in pixels of a screen of `dpi`,
// rounded as Windows scales (MulDiv). At 96 every length stays exactly as
// it is, whatever its value.
std::int32_t ScaleToDpi(std::int32_t pixels, std::int32_t dpi);

// Colour i (1-based) of n evenly spaced colours from start to end. Each of
// red, green and blue moves on its own, up or down, and wraps modulo 256.
// Position 1 is the start colour, position n the end colour.
std::int32_t GradientColor(std::int32_t start, std::int32_t end, std::int32_t n, std::int32_t i,
                           ui::SystemColorLookup systemColor);

// One 100 ms step of the slide: the new height, how far the top edge moves
// (up while sliding in, down while sliding out) so that the bottom edge
// stays put, and whether this was the last step. A speed below 1 moves one
// pixel, so every popup still opens and closes.
struct SlideStep {
  std::int32_t height;
  std::int32_t topShift;
  bool last;
};
SlideStep SlideInStep(std::int32_t height, std::int32_t fullHeight, std::int32_t speed);
// The last step of the slide-out closes the window instead of shrinking it.
SlideStep SlideOutStep(std::int32_t height, std::int32_t speed);

// The hold timer's interval for a time-out in seconds: 0 (the timer never
// fires, the popup holds until clicked) for 0 or less, and at most the
// longest interval Windows' timers take.
std::uint32_t HoldInterval(std::int32_t timeOutSeconds);

// How far above the work area's bottom the popup being opened sits, with
// `openCount` popups open counting it. Wraps like 32-bit arithmetic.
std::int32_t StackPosition(std::int32_t openCount, std::int32_t height);

// A popup that grows to fit its text (TRemindPop::GrowToFit) is at most
// this many times the component's Height.
inline constexpr std::int32_t kTallestPopupFactor = 2;

// The height of a popup whose centred text block `textHeight` high keeps
// `clearance` from its top and bottom edges (the title above it): `height`
// when the text fits in it, else taller, `limit` at most.
std::int32_t FittedHeight(std::int32_t height, std::int32_t textHeight, std::int32_t clearance, std::int32_t limit);

struct PixelRect {
  std::int32_t left, top, right, bottom;  // right and bottom exclusive
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

// Where a panel `width` wide and `fullHeight` high, its window now `height`
// high, draws its two images: the bar first, on the window's bottom edge,
// then the background over it, inside the frame. Sizes are the screen's
// pixels; the frame (2 pixels at 96 dots per inch) and the bar (4) follow
// the screen's scale `dpi`.
struct PanelLayout {
  std::int32_t backgroundWidth, backgroundHeight;  // the gradient bitmap
  PixelRect bar, background;
};
PanelLayout LayoutPanel(std::int32_t width, std::int32_t fullHeight, std::int32_t height, std::int32_t dpi);

}  // namespace idlezarep
