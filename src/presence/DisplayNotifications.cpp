#include "DisplayNotifications.h"

#include <cstddef>
#include <cstring>

#include "ui/SystemLibrary.h"

namespace idlezarep {

namespace {

constexpr const GUID* kSettings[] = {&kSessionDisplayStatus, &kConsoleDisplayState};

std::optional<PowerCallbacks>& Hook() {
  static std::optional<PowerCallbacks> hook;
  return hook;
}

std::optional<DisplayState> NamedState(DWORD value) {
  switch (value) {
    case static_cast<DWORD>(DisplayState::Off):
    case static_cast<DWORD>(DisplayState::On):
    case static_cast<DWORD>(DisplayState::Dimmed):
      return static_cast<DisplayState>(value);
    default:
      return std::nullopt;
  }
}

// A POWERBROADCAST_SETTING with one 32-bit value, as far as it is read.
struct SettingWithValue {
  GUID setting;
  DWORD length;
  DWORD value;
};
static_assert(offsetof(SettingWithValue, value) == offsetof(POWERBROADCAST_SETTING, Data));

std::optional<DisplayState> StateOf(const SettingWithValue& read, const GUID& expected) {
  if (!::IsEqualGUID(read.setting, expected) || read.length != sizeof(DWORD)) return std::nullopt;
  return NamedState(read.value);
}

}  // namespace

HPOWERNOTIFY RegisterForPowerSetting(HWND window, const GUID& setting) {
  return ::RegisterPowerSettingNotification(window, &setting, DEVICE_NOTIFY_WINDOW_HANDLE);
}

PowerCallbacks SystemPowerCallbacks() {
  if (const std::optional<PowerCallbacks>& hook = Hook()) return *hook;
  static const HMODULE library = ui::LoadSystemLibrary(L"powrprof.dll");
  static const PowerCallbacks found{
      ui::SystemProc<decltype(PowerCallbacks::registerSetting)>(library, "PowerSettingRegisterNotification"),
      ui::SystemProc<decltype(PowerCallbacks::unregisterSetting)>(library, "PowerSettingUnregisterNotification")};
  return found;
}

void SetPowerCallbacksHook(std::optional<PowerCallbacks> callbacks) { Hook() = callbacks; }

DisplayNotifications::DisplayNotifications(HWND window, PowerSettingRegistration registration, PowerCallbacks callbacks)
    : callbacks_(callbacks), mailbox_(std::make_unique<Mailbox>()) {
  for (const GUID* setting : kSettings) {
    registration_ = registration(window, *setting);
    if (registration_) {
      setting_ = setting;
      break;
    }
  }
  if (!callbacks_.registerSetting || !callbacks_.unregisterSetting) return;
  mailbox_->window = window;
  mailbox_->subscription = {&DisplayNotifications::SettingChanged, mailbox_.get()};
  for (const GUID* setting : kSettings) {
    // Windows may call back before the registration returns: the setting is
    // in the mailbox first.
    mailbox_->setting = setting;
    HPOWERNOTIFY handle = nullptr;
    if (callbacks_.registerSetting(setting, kDeviceNotifyCallback, &mailbox_->subscription, &handle) == ERROR_SUCCESS &&
        handle) {
      callbackRegistration_ = handle;
      return;
    }
  }
  mailbox_->setting = nullptr;
}

DisplayNotifications::~DisplayNotifications() {
  if (callbackRegistration_) callbacks_.unregisterSetting(callbackRegistration_);
  if (registration_) ::UnregisterPowerSettingNotification(registration_);
}

// The setting Windows hands over is its own, but it is read with the same
// care as a message's: its GUID, its length and a value that names a state.
ULONG CALLBACK DisplayNotifications::SettingChanged(PVOID context, ULONG type, PVOID setting) {
  auto* mailbox = static_cast<Mailbox*>(context);
  if (!mailbox || !mailbox->setting || type != PBT_POWERSETTINGCHANGE || !setting) return ERROR_SUCCESS;
  const auto* given = static_cast<const POWERBROADCAST_SETTING*>(setting);
  if (given->DataLength != sizeof(DWORD)) return ERROR_SUCCESS;
  SettingWithValue read{given->PowerSetting, given->DataLength, 0};
  std::memcpy(&read.value, given->Data, sizeof read.value);
  const std::optional<DisplayState> state = StateOf(read, *mailbox->setting);
  if (!state) return ERROR_SUCCESS;
  std::uint32_t latest = mailbox->latest.load(std::memory_order_relaxed);
  std::uint32_t next;
  do {
    // The count never comes back to 0, which means "never spoken".
    std::uint32_t count = (latest >> 8) + 1;
    if ((count & 0xFFFFFFu) == 0) count = 1;
    next = (count << 8) | static_cast<std::uint32_t>(*state);
  } while (!mailbox->latest.compare_exchange_weak(latest, next, std::memory_order_release, std::memory_order_relaxed));
  // Only a wake-up: the value stays in the mailbox.
  ::PostMessageW(mailbox->window, kDisplayCallbackMessage, 0, 0);
  return ERROR_SUCCESS;
}

std::optional<DisplayState> DisplayNotifications::TakeCallbackState() {
  const std::uint32_t latest = mailbox_->latest.load(std::memory_order_acquire);
  if (latest == 0 || latest == taken_) return std::nullopt;
  taken_ = latest;
  return static_cast<DisplayState>(latest & 0xFFu);
}

std::optional<DisplayState> DisplayNotifications::StateFrom(WPARAM event, LPARAM data) const {
  if (!setting_ || event != PBT_POWERSETTINGCHANGE || data == 0 || CallbackSpoke()) return std::nullopt;
  // lParam is whatever the sender put there: read through the system, which
  // answers a failure instead of faulting where nothing is mapped.
  SettingWithValue read{};
  SIZE_T copied = 0;
  if (!::ReadProcessMemory(::GetCurrentProcess(), reinterpret_cast<LPCVOID>(data), &read, sizeof read, &copied) ||
      copied != sizeof read)
    return std::nullopt;
  return StateOf(read, *setting_);
}

}  // namespace idlezarep
