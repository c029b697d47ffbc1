#include "ConsentStore.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "CaptureSessions.h"
#include "ui/Handles.h"
#include "ui/Text.h"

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

// Calls `inUse` with the name of each entry directly under `parent` whose
// use has begun and not ended, until it returns false. False when it was
// told to stop.
bool EachEntryInUse(HKEY parent, const std::function<bool(std::wstring_view)>& inUse) {
  // Key names are at most 255 characters.
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = ARRAYSIZE(name);
    const LONG result = ::RegEnumKeyExW(parent, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) return true;
    const ui::RegistryKey entry = OpenKey(parent, name);
    if (entry &&
        ConsentEntryInUse(QwordValue(entry.get(), L"LastUsedTimeStart"),
                          QwordValue(entry.get(), L"LastUsedTimeStop")) &&
        !inUse(std::wstring_view(name, length)))
      return false;
  }
}

// An entry in use, named "ROOT\[NonPackaged\]name", and whether `ignored` names its program.
using EntryInUse = std::function<bool(std::wstring entry, bool ignored)>;

// The store's answer for `capability`, calling `inUse` with each entry in
// use until it returns false.
DeviceUse ScanStore(const wchar_t* capability, const CallIgnoreList& ignored, const EntryInUse& inUse) {
  const std::wstring path = std::wstring(kConsentStoreKey) + L"\\" + capability;
  DeviceUse use = DeviceUse::Unknown;
  for (const auto& [root, rootName] : {std::pair{HKEY_CURRENT_USER, L"HKCU"}, std::pair{HKEY_LOCAL_MACHINE, L"HKLM"}}) {
    const ui::RegistryKey store = OpenKey(root, path);
    if (!store) continue;
    if (use == DeviceUse::Unknown) use = DeviceUse::Free;
    const ui::RegistryKey desktopPrograms = OpenKey(store.get(), L"NonPackaged");
    const struct {
      HKEY parent;
      std::wstring prefix;
      bool desktopPrograms;
    } parents[] = {{store.get(), std::wstring(rootName) + L"\\", false},
                   {desktopPrograms.get(), std::wstring(rootName) + L"\\NonPackaged\\", true}};
    for (const auto& [parent, prefix, desktop] : parents) {
      if (!parent) continue;
      const bool goOn = EachEntryInUse(parent, [&](std::wstring_view name) {
        const bool isIgnored = ignored.IgnoresConsentEntry(ui::Narrow(name), desktop);
        if (!isIgnored) use = DeviceUse::InUse;
        return inUse(prefix + std::wstring(name), isIgnored);
      });
      if (!goOn) return use;
    }
  }
  return use;
}

}  // namespace

DeviceUse ConsentStoreUse(const wchar_t* capability) {
  return ScanStore(capability, IgnoredCallPrograms(), [](const std::wstring&, bool ignored) { return ignored; });
}

ConsentStoreReport ConsentStoreEntriesInUse(const wchar_t* capability, const CallIgnoreList& ignored) {
  ConsentStoreReport report;
  report.use = ScanStore(capability, ignored, [&](std::wstring entry, bool isIgnored) {
    (isIgnored ? report.entriesIgnored : report.entriesInUse).push_back(std::move(entry));
    return true;
  });
  return report;
}

}  // namespace idlezarep
