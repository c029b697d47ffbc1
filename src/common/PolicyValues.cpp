#include "PolicyValues.h"

#include <windows.h>

#include <string>
#include <vector>

#include "PolicyData.h"
#include "ui/Handles.h"
#include "ui/Text.h"

namespace idlezarep {

namespace {

// Group Policy writes the 64-bit view; the 32-bit program on 64-bit Windows
// must not be sent to a WOW6432Node copy. 32-bit Windows ignores the flag.
constexpr REGSAM kRead = KEY_QUERY_VALUE | KEY_WOW64_64KEY;

LONG OpenPolicyKey(PolicyScope scope, ui::RegistryKey& key) {
  HKEY opened = nullptr;
  const LONG result = ::RegOpenKeyExW(scope == PolicyScope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                                      ui::Widen(kPolicyKeyPath).c_str(), 0, kRead, &opened);
  if (result == ERROR_SUCCESS) key.reset(opened);
  return result;
}

}  // namespace

PolicyValue ReadPolicyValue(PolicyScope scope, std::string_view name) {
  ui::RegistryKey key;
  if (OpenPolicyKey(scope, key) != ERROR_SUCCESS) return {};
  const std::wstring valueName = ui::Widen(name);
  // The value may grow between the size's call and the data's: ask again.
  std::vector<BYTE> data;
  DWORD type = 0, size = 0;
  LONG result = ERROR_MORE_DATA;
  for (int tries = 0; result == ERROR_MORE_DATA && tries < 4; ++tries) {
    size = 0;
    result = ::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS) break;
    data.assign(size + sizeof(wchar_t), 0);  // zeros after it: a text without its closing NUL ends there
    result = ::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size);
  }
  if (result != ERROR_SUCCESS) return {};
  data.resize(size);
  return PolicyValueFromData(type, data);
}

std::string PolicyKeyState(PolicyScope scope) {
  ui::RegistryKey key;
  const LONG result = OpenPolicyKey(scope, key);
  if (result == ERROR_SUCCESS) return "present";
  if (result == ERROR_FILE_NOT_FOUND) return "no such key";
  return "error " + std::to_string(result);
}

}  // namespace idlezarep
