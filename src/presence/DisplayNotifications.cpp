#include "DisplayNotifications.h"

#include <cstring>

namespace idlezarep {

// GUID_SESSION_DISPLAY_STATUS and GUID_CONSOLE_DISPLAY_STATE, spelt out:
// the SDK's definitions need INITGUID in exactly one unit.
const GUID kSessionDisplayStatus = {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};
const GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

HPOWERNOTIFY RegisterForPowerSetting(HWND window, const GUID& setting) {
  return ::RegisterPowerSettingNotification(window, &setting, DEVICE_NOTIFY_WINDOW_HANDLE);
}

DisplayNotifications::DisplayNotifications(HWND window, PowerSettingRegistration registration) {
  for (const GUID* setting : {&kSessionDisplayStatus, &kConsoleDisplayState}) {
    registration_ = registration(window, *setting);
    if (registration_) {
      setting_ = setting;
      return;
    }
  }
}

DisplayNotifications::~DisplayNotifications() {
  if (registration_) ::UnregisterPowerSettingNotification(registration_);
}

std::optional<DisplayState> DisplayNotifications::StateFrom(WPARAM event, LPARAM data) const {
  if (!setting_ || event != PBT_POWERSETTINGCHANGE || data == 0) return std::nullopt;
  const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(data);
  if (!::IsEqualGUID(setting->PowerSetting, *setting_) || setting->DataLength != sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, setting->Data, sizeof value);
  switch (value) {
    case static_cast<DWORD>(DisplayState::Off):
    case static_cast<DWORD>(DisplayState::On):
    case static_cast<DWORD>(DisplayState::Dimmed):
      return static_cast<DisplayState>(value);
    default:
      return std::nullopt;
  }
}

}  // namespace idlezarep
