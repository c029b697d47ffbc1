#pragma once
// Which monitor a reminder opens on and where on it, apart from Windows:
// the [Popup] Monitor setting, the choice between the monitor in front and
// the one under the pointer, the popups open on each monitor, and the
// rectangle a popup lands in.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "PopupMath.h"

namespace idlezarep {

// Where reminders open: on the primary monitor (the default), or on the
// monitor the person works on.
enum class PopupMonitor { Primary, Active };

// "Active" in any letter case is Active; anything else, nothing included,
// is Primary.
PopupMonitor PopupMonitorFromText(std::string_view text);

// A monitor as the system names it (an HMONITOR); 0 names none.
using MonitorKey = std::uintptr_t;

// What has the keyboard when a reminder opens.
enum class ForegroundKind {
  None,        // nothing
  Desktop,     // the desktop itself, which lies over every monitor
  OwnProgram,  // a window of this program, which says nothing of where the person looks
  Window,      // another program's window
};

struct ScreenFacts {
  MonitorKey primary = 0;
  ForegroundKind foreground = ForegroundKind::None;
  MonitorKey foregroundMonitor = 0;  // nearest to the window in front; read for ForegroundKind::Window
  MonitorKey pointerMonitor = 0;     // nearest to the pointer; 0 when the pointer's place is unknown
};

// Primary: the primary monitor. Active: the monitor of another program's
// window in front, else the one under the pointer, else the primary one.
MonitorKey ChoosePopupMonitor(PopupMonitor setting, const ScreenFacts& facts);

// The popups open on each monitor. A new popup sits above those already
// open on its own monitor; as on one monitor, places follow the count
// alone, not a record of free places.
// A popup that grew taller than the others to fit its text counts its own
// height in the pile instead of theirs.
class MonitorStacks {
 public:
  // One more popup open on `monitor`; returns the count there, counting it.
  std::int32_t Open(MonitorKey monitor);
  // One popup open on `monitor` is `height` pixels high at `dpi`, taller
  // than the others.
  void Grew(MonitorKey monitor, std::int32_t height, std::int32_t dpi);
  // One popup on `monitor` has closed (`grownHeight` at `dpi`: one that
  // grew); a count never goes below 0.
  void Close(MonitorKey monitor, std::int32_t grownHeight = 0, std::int32_t dpi = 0);
  std::int32_t OpenOn(MonitorKey monitor) const;

  // How much higher the popups that grew pile up than popups `height`
  // high would, in pixels at `dpi`: those on `monitor`, or (0) everywhere.
  std::int32_t GrownExtra(MonitorKey monitor, std::int32_t height, std::int32_t dpi) const;

 private:
  struct Grown {
    MonitorKey monitor;
    std::int32_t height, dpi;
  };
  std::map<MonitorKey, std::int32_t> open_;
  std::vector<Grown> grown_;
};

// The rectangle of a popup `width` × `height` at full height: its right
// edge on the work area's right edge, its bottom edge `popPosY` above the
// work area's bottom.
PixelRect LandingRect(const PixelRect& workArea, std::int32_t width, std::int32_t height, std::int32_t popPosY);

}  // namespace idlezarep
