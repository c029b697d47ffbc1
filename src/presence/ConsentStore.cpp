#include "ConsentStore.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/Handles.h"

namespace idlezarep {

namespace {

// The 64-bit view: the 32-bit program on 64-bit Windows must not be sent to
// the WOW6432Node copy of HKLM\Software. 32-bit Windows ignores the flag.
constexpr REGSAM kRead = KEY_READ | KEY_WOW64_64KEY;

ui::RegistryKey OpenKey(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(parent, path.c_str(), 0, kRead, &key) != ERROR_SUCCESS) return {};
  return ui::RegistryKey(key);
}

// A REG_QWORD value; 0 when it is missing or of another kind.
std::uint64_t QwordValue(HKEY key, const wchar_t* name) {
  std::uint64_t value = 0;
  DWORD type = 0, size = sizeof value;
  if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_QWORD || size != sizeof value)
    return 0;
  return value;
}

// Whether one of the entries directly under `parent` is in use.
bool AnyEntryInUse(HKEY parent) {
  // Key names are at most 255 characters.
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = ARRAYSIZE(name);
    const LONG result = ::RegEnumKeyExW(parent, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) return false;
    const ui::RegistryKey entry = OpenKey(parent, name);
    if (entry &&
        ConsentEntryInUse(QwordValue(entry.get(), L"LastUsedTimeStart"), QwordValue(entry.get(), L"LastUsedTimeStop")))
      return true;
  }
}

}  // namespace

DeviceUse ConsentStoreUse(const wchar_t* capability) {
  const std::wstring path = std::wstring(kConsentStoreKey) + L"\\" + capability;
  DeviceUse use = DeviceUse::Unknown;
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    const ui::RegistryKey store = OpenKey(root, path);
    if (!store) continue;
    use = DeviceUse::Free;
    const ui::RegistryKey desktopPrograms = OpenKey(store.get(), L"NonPackaged");
    if (AnyEntryInUse(store.get()) || (desktopPrograms && AnyEntryInUse(desktopPrograms.get())))
      return DeviceUse::InUse;
  }
  return use;
}

}  // namespace idlezarep
