#include "PopupMath.h"

#include <algorithm>

namespace idlezarep {

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t quotient = product / c;
  const std::int64_t remainder = product % c;
  const std::int64_t absRemainder = remainder < 0 ? -remainder : remainder;
  const std::int64_t absDivisor = c < 0 ? -static_cast<std::int64_t>(c) : c;
  if (2 * absRemainder >= absDivisor) quotient += (product < 0) == (c < 0) ? 1 : -1;
  if (quotient > 2147483647 || quotient < -2147483647) return -1;
  return static_cast<std::int32_t>(quotient);
}

std::int32_t ScaleToDpi(std::int32_t pixels, std::int32_t dpi) {
  if (dpi == kDefaultDpi) return pixels;  // even where MulDiv would refuse the value
  return MulDiv(pixels, dpi, kDefaultDpi);
}

std::int32_t GradientColor(std::int32_t start, std::int32_t end, std::int32_t n, std::int32_t i,
                           ui::SystemColorLookup systemColor) {
  const std::int32_t from = ui::ColorToRGB(start, systemColor);
  const std::int32_t to = ui::ColorToRGB(end, systemColor);
  std::int32_t result = 0;
  for (const int shift : {0, 8, 16}) {
    const std::int32_t a = (from >> shift) & 0xFF;
    const std::int32_t b = (to >> shift) & 0xFF;
    const std::int32_t channel = (a + MulDiv(i - 1, b - a, n - 1)) & 0xFF;
    result |= channel << shift;
  }
  return result;
}

SlideStep SlideInStep(std::int32_t height, std::int32_t fullHeight, std::int32_t speed) {
  speed = std::max(speed, 1);
  if (static_cast<std::int64_t>(height) + speed < fullHeight) return {height + speed, speed, false};
  return {fullHeight, fullHeight - height, true};
}

SlideStep SlideOutStep(std::int32_t height, std::int32_t speed) {
  speed = std::max(speed, 1);
  const std::int64_t left = static_cast<std::int64_t>(height) - speed;
  if (left <= 0) return {height, 0, true};
  return {static_cast<std::int32_t>(left), speed, false};
}

std::uint32_t HoldInterval(std::int32_t timeOutSeconds) {
  constexpr std::int64_t kLongestInterval = 0x7FFFFFFF;  // USER_TIMER_MAXIMUM
  if (timeOutSeconds <= 0) return 0;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(std::int64_t{timeOutSeconds} * 1000, kLongestInterval));
}

std::int32_t StackPosition(std::int32_t openCount, std::int32_t height) {
  const std::int64_t position = (std::int64_t{openCount} - 1) * height;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(position));
}

std::int32_t FittedHeight(std::int32_t height, std::int32_t textHeight, std::int32_t clearance, std::int32_t limit) {
  const std::int64_t needed = std::int64_t{textHeight} + 2 * std::int64_t{clearance};
  if (needed <= height) return height;
  return needed < limit ? static_cast<std::int32_t>(needed) : std::max(limit, height);
}

PanelLayout LayoutPanel(std::int32_t width, std::int32_t fullHeight, std::int32_t height, std::int32_t dpi) {
  const std::int32_t frame = ScaleToDpi(2, dpi), bar = ScaleToDpi(4, dpi);
  // The gradient is made as high as the panel within a frame all round and
  // drawn into the space above the bar, a few rows fewer.
  return {width - 2 * frame,
          fullHeight - 2 * frame,
          {frame, height - bar, width - frame, height},
          {frame, frame, width - frame, fullHeight - bar}};
}

}  // namespace idlezarep
