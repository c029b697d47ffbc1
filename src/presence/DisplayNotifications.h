#pragma once
// The system's notifications of the display's state, for one window: on,
// off or dimmed, as WM_POWERBROADCAST with PBT_POWERSETTINGCHANGE. They cost
// nothing between them: no timer, no polling.
#include <windows.h>

#include <optional>

#include "DisplayOffTime.h"

namespace idlezarep {

// The session's own display (a remote session is judged by its own), and
// the console's, where Windows cannot report the session's. Both exist from
// Windows 8 on; Windows 7, which has no Modern Standby, reports neither.
extern const GUID kSessionDisplayStatus;
extern const GUID kConsoleDisplayState;

// RegisterPowerSettingNotification for a window. A seam: tests stand in a
// Windows that refuses a setting.
using PowerSettingRegistration = HPOWERNOTIFY (*)(HWND window, const GUID& setting);
HPOWERNOTIFY RegisterForPowerSetting(HWND window, const GUID& setting);

class DisplayNotifications {
 public:
  // Registers `window` for the session's display status, or for the
  // console's display state where that registration fails.
  explicit DisplayNotifications(HWND window, PowerSettingRegistration registration = RegisterForPowerSetting);
  ~DisplayNotifications();
  DisplayNotifications(const DisplayNotifications&) = delete;
  DisplayNotifications& operator=(const DisplayNotifications&) = delete;

  // The setting registered for; null when neither could be.
  const GUID* Setting() const { return setting_; }

  // The state a WM_POWERBROADCAST brings: only a change of the registered
  // setting carrying one 32-bit value that names a state; nothing for
  // anything else.
  std::optional<DisplayState> StateFrom(WPARAM event, LPARAM data) const;

 private:
  HPOWERNOTIFY registration_ = nullptr;
  const GUID* setting_ = nullptr;
};

}  // namespace idlezarep
