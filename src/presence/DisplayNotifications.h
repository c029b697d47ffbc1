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
// GUID_SESSION_DISPLAY_STATUS and GUID_CONSOLE_DISPLAY_STATE, spelt out:
// the SDK's definitions need INITGUID in exactly one unit (the Wine tests
// pin these against MinGW-w64's headers).
inline constexpr GUID kSessionDisplayStatus = {
    0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};
inline constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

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
