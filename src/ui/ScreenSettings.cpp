#include "ScreenSettings.h"

#include <windows.h>

namespace ui {
namespace {

HighContrastHook& Hook() {
  static HighContrastHook hook;
  return hook;
}

}  // namespace

bool HighContrastOn() {
  if (Hook()) return Hook()();
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)) return false;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void SetHighContrastHook(HighContrastHook hook) { Hook() = std::move(hook); }

bool ClientAreaAnimationOn() {
  BOOL animate = TRUE;
  if (!::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0)) return true;
  return animate != FALSE;
}

}  // namespace ui
