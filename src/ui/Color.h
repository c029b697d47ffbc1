#pragma once
// Colours as the program stores them: 0x00BBGGRR for an RGB colour, or a
// system colour code 0xFF0000nn (a negative value) naming system colour nn.
// No <windows.h>: the system colours come from a lookup the caller passes.
#include <cstdint>

namespace ui {

using SystemColorLookup = std::uint32_t (*)(int index);

// A system colour code becomes that system colour's current RGB value;
// any other value passes unchanged.
inline std::int32_t ColorToRGB(std::int32_t color, SystemColorLookup systemColor) {
  if (color < 0) return static_cast<std::int32_t>(systemColor(color & 0xFF) & 0x00FFFFFF);
  return color;
}

}  // namespace ui
