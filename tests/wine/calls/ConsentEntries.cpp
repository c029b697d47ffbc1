#include "ConsentEntries.h"

#include <gtest/gtest.h>

#include "ConsentStore.h"
#include "ui/Handles.h"

namespace idlezarep::testing {

namespace {

constexpr REGSAM kView = KEY_WOW64_64KEY;
const wchar_t* const kCapabilities[] = {L"webcam", L"microphone"};

std::wstring ManagerKey() {
  const std::wstring store = kConsentStoreKey;
  return store.substr(0, store.rfind(L'\\'));
}

bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | kView, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

std::wstring CapabilityKey(const std::wstring& capability) {
  return std::wstring(kConsentStoreKey) + L"\\" + capability;
}

ui::RegistryKey CreateKey(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  const LONG result = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_WRITE | kView, nullptr, &key, nullptr);
  EXPECT_EQ(result, ERROR_SUCCESS) << "creating a key under " << (root == HKEY_LOCAL_MACHINE ? "HKLM" : "HKCU");
  return ui::RegistryKey(result == ERROR_SUCCESS ? key : nullptr);
}

void SetTime(HKEY key, const wchar_t* name, std::uint64_t time) {
  EXPECT_EQ(::RegSetValueExW(key, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&time), sizeof time),
            ERROR_SUCCESS);
}

}  // namespace

ConsentEntries::ConsentEntries() {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    hadManager_.emplace_back(root, KeyExists(root, ManagerKey()));
    for (const wchar_t* capability : kCapabilities)
      EXPECT_FALSE(KeyExists(root, CapabilityKey(capability))) << "the prefix has consent entries of its own";
  }
}

ConsentEntries::~ConsentEntries() { Clear(); }

void ConsentEntries::Write(HKEY root, const std::wstring& capability, const std::wstring& entry,
                           std::optional<std::uint64_t> start, std::optional<std::uint64_t> stop) {
  const ui::RegistryKey key = CreateKey(root, CapabilityKey(capability) + L"\\" + entry);
  if (!key) return;
  if (start) SetTime(key.get(), L"LastUsedTimeStart", *start);
  if (stop) SetTime(key.get(), L"LastUsedTimeStop", *stop);
}

void ConsentEntries::WriteEmpty(HKEY root, const std::wstring& capability) {
  CreateKey(root, CapabilityKey(capability));
}

void ConsentEntries::Clear() {
  for (const auto& [root, had] : hadManager_) {
    if (!had) {
      ::RegDeleteTreeW(root, ManagerKey().c_str());
      continue;
    }
    for (const wchar_t* capability : kCapabilities) ::RegDeleteTreeW(root, CapabilityKey(capability).c_str());
  }
}

}  // namespace idlezarep::testing
