#pragma once
// The system's notifications of the display's state: on, off or dimmed.
// They cost nothing between them: no timer, no polling.
//
// Any program on the desktop can post WM_POWERBROADCAST to the program's
// window, with any lParam. So the state comes from powrprof's callback
// where Windows has one (Windows 8 and later), which no other process can
// reach; Windows calls it at once with the current state, and from then on
// the window's messages are not believed. Until it has spoken (and where it
// never does: Windows 7, or a system that accepts the registration and
// stays silent), the window's message is read with a read that cannot
// fault, so a pointer that leads nowhere is no state.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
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

// The message that tells the window a callback came: it carries nothing,
// since anyone can post it; the state waits in the notifications' mailbox.
inline constexpr UINT kDisplayCallbackMessage = WM_APP + 2;

// RegisterPowerSettingNotification for a window. A seam: tests stand in a
// Windows that refuses a setting.
using PowerSettingRegistration = HPOWERNOTIFY (*)(HWND window, const GUID& setting);
HPOWERNOTIFY RegisterForPowerSetting(HWND window, const GUID& setting);

// powrprof's PowerSettingRegisterNotification with DEVICE_NOTIFY_CALLBACK
// and its undoing, as the SDK declares them (MinGW-w64 has neither).
using PowerSettingCallback = ULONG(CALLBACK*)(PVOID context, ULONG type, PVOID setting);
struct PowerSettingSubscription {
  PowerSettingCallback callback;
  PVOID context;
};
inline constexpr DWORD kDeviceNotifyCallback = 2;
struct PowerCallbacks {
  DWORD(WINAPI* registerSetting)(LPCGUID setting, DWORD flags, HANDLE recipient, PHPOWERNOTIFY handle) = nullptr;
  DWORD(WINAPI* unregisterSetting)(HPOWERNOTIFY handle) = nullptr;
};
// Looked up in powrprof (from the system folder) at run time: none where
// Windows lacks them. A seam: tests stand in a Windows that calls back.
PowerCallbacks SystemPowerCallbacks();
// Puts `callbacks` in place of the system's; an empty value brings them back.
void SetPowerCallbacksHook(std::optional<PowerCallbacks> callbacks);

class DisplayNotifications {
 public:
  // Registers `window` for the session's display status, or for the
  // console's display state where that registration fails; and the callback
  // the same way.
  explicit DisplayNotifications(HWND window, PowerSettingRegistration registration = RegisterForPowerSetting,
                                PowerCallbacks callbacks = SystemPowerCallbacks());
  ~DisplayNotifications();
  DisplayNotifications(const DisplayNotifications&) = delete;
  DisplayNotifications& operator=(const DisplayNotifications&) = delete;

  // The setting the window is registered for; null when neither could be.
  const GUID* Setting() const { return setting_; }
  // The setting the callback is registered for; null when there is none.
  const GUID* CallbackSetting() const { return mailbox_->setting; }
  // The callback has brought a state: the window's messages are not believed.
  bool CallbackSpoke() const { return mailbox_->latest.load(std::memory_order_acquire) != 0; }

  // The state a WM_POWERBROADCAST brings: only a change of the registered
  // setting carrying one 32-bit value that names a state, and only while
  // the callback has not spoken; nothing for anything else.
  std::optional<DisplayState> StateFrom(WPARAM event, LPARAM data) const;

  // On kDisplayCallbackMessage: the state the callback brought since the
  // last call; nothing when it brought none (a message another program
  // posted).
  std::optional<DisplayState> TakeCallbackState();

  // What Windows calls, on a thread of its own. Public for the tests' stand-in.
  static ULONG CALLBACK SettingChanged(PVOID context, ULONG type, PVOID setting);

 private:
  // Shared with the callback's thread: the window to tell, and the latest
  // state with a count of the callbacks, in one word: count << 8 | state.
  struct Mailbox {
    HWND window = nullptr;
    const GUID* setting = nullptr;
    std::atomic<std::uint32_t> latest{0};
    PowerSettingSubscription subscription{};
  };

  HPOWERNOTIFY registration_ = nullptr;
  const GUID* setting_ = nullptr;
  PowerCallbacks callbacks_;
  HPOWERNOTIFY callbackRegistration_ = nullptr;
  std::unique_ptr<Mailbox> mailbox_;
  std::uint32_t taken_ = 0;
};

}  // namespace idlezarep
