#pragma once
// What the person has asked of Windows about how the screen looks: a
// high-contrast theme, and whether windows animate ("Show animations in
// Windows"). Wine keeps no high-contrast setting, so tests answer that
// question themselves through the hook.
#include <functional>

namespace ui {

using HighContrastHook = std::function<bool()>;

// A high-contrast theme is on. Where the system cannot say, it is not.
bool HighContrastOn();
// Replaces the system's answer; an empty hook brings it back.
void SetHighContrastHook(HighContrastHook hook);

// Windows animate their controls and elements. Where the system cannot
// say, they do, as on a Windows that has the setting at its default.
bool ClientAreaAnimationOn();

}  // namespace ui
