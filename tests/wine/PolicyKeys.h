#pragma once
// The program's policy keys in this test prefix's registry, written as an
// administrator's tools write them and removed again, before and after each
// test, so that no test sees another's values.
#include <windows.h>

#include <cstdint>
#include <string>

namespace testing_policy {

inline constexpr wchar_t kKey[] = L"Software\\Policies\\IdleZarep";

inline HKEY Root(bool machine) { return machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

inline void Remove(bool machine) { ::RegDeleteTreeW(Root(machine), kKey); }

// Writes `size` bytes of `data` as value `name` of type `type`; false when it could not.
inline bool Write(bool machine, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(Root(machine), kKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool written = ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  return written;
}

inline bool WriteDword(bool machine, const wchar_t* name, std::uint32_t value) {
  return Write(machine, name, REG_DWORD, &value, sizeof value);
}

inline bool WriteText(bool machine, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
  return Write(machine, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Removes both keys when made and when it goes.
class Scope {
 public:
  Scope() { RemoveBoth(); }
  ~Scope() { RemoveBoth(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  static void RemoveBoth() {
    Remove(true);
    Remove(false);
  }
};

}  // namespace testing_policy
