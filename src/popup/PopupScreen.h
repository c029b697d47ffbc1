#pragma once
// The monitor a reminder opens on, as the [Popup] Monitor setting asks,
// with its work area and scale; and where the next reminder would land.
// A diagnostic can ask all of it without opening a popup.
#include <windows.h>

#include <cstdint>

#include "PopupPlacement.h"

namespace idlezarep {

// The [Popup] Monitor setting of the settings file, read through the
// program's settings reader.
PopupMonitor PopupMonitorSetting();

// The monitor chosen for one popup, which keeps it for its whole life.
struct PopupScreen {
  HMONITOR monitor = nullptr;
  // The primary monitor as Primary asks: its work area is the system's
  // work area (SPI_GETWORKAREA), as it always was.
  bool systemWorkArea = true;
  std::int32_t dpi = 96;  // the monitor's scale
  MonitorKey Key() const { return reinterpret_cast<MonitorKey>(monitor); }
};

// Chooses a monitor now, as `setting` asks: for Active, the monitor of
// another program's window in front, else the one under the pointer.
PopupScreen ChoosePopupScreen(PopupMonitor setting);

// The work area of the screen's monitor now, in screen pixels; false when
// the system cannot give it (the monitor is gone).
bool WorkAreaOf(const PopupScreen& screen, PixelRect& area);

// Some of `place` still lies on a monitor: a popup there can be seen.
bool PlaceOnAMonitor(const PixelRect& place);

// Where a popup opens: its monitor, that monitor's work area, how far above
// the work area's bottom it sits, and its rectangle at full height.
struct PopupLanding {
  PopupScreen screen;
  PixelRect workArea{};
  std::int32_t popPosY = 0;
  PixelRect rect{};
};

}  // namespace idlezarep
