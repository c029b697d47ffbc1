#pragma once
// Entries of the privacy consent store written into the test prefix's real
// registry, under HKCU and HKLM, and removed again with everything the
// writing created.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CallSources.h"

namespace idlezarep {

// Answers by name in failure messages.
inline void PrintTo(DeviceUse use, std::ostream* out) {
  *out << (use == DeviceUse::InUse ? "InUse" : use == DeviceUse::Free ? "Free" : "Unknown");
}

}  // namespace idlezarep

namespace idlezarep::testing {

class ConsentEntries {
 public:
  // Fails the test when the prefix already has entries for the devices.
  ConsentEntries();
  ~ConsentEntries();
  ConsentEntries(const ConsentEntries&) = delete;
  ConsentEntries& operator=(const ConsentEntries&) = delete;

  // Writes `entry` (a packaged app's key, or "NonPackaged\\<program>") under
  // `capability`, with the two times where given.
  void Write(HKEY root, const std::wstring& capability, const std::wstring& entry, std::optional<std::uint64_t> start,
             std::optional<std::uint64_t> stop);
  // The key of `capability` without any entry.
  void WriteEmpty(HKEY root, const std::wstring& capability);
  // Removes what was written.
  void Clear();

 private:
  // For each root, whether the store's parent key was there before.
  std::vector<std::pair<HKEY, bool>> hadManager_;
};

// FILETIME values of two moments a minute apart.
inline constexpr std::uint64_t kEarlier = 134000000000000000, kLater = 134000000600000000;

}  // namespace idlezarep::testing
