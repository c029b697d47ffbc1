#include "DisplayNotifications.h"

#include <cstring>

namespace idlezarep {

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
