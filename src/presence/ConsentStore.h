#pragma once
// The consent store that Windows 10 (1903 and later) keeps for its privacy
// settings: under HKCU and HKLM, a key per device ("webcam", "microphone")
// with a subkey per packaged app and, under "NonPackaged", one per desktop
// program (its path with '#' for '\'). Undocumented, and known to stay at
// "in use" after a program crashed with the device open.
#include <string>
#include <vector>

#include "CallSources.h"
#include "CaptureSessionRule.h"

namespace idlezarep {

// Where the store lives, under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kConsentStoreKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore";

// InUse when an entry of `capability` under either root has a use that began
// and has not ended (ConsentEntryInUse), of a program that [Calls] Ignore
// does not name (IgnoredCallPrograms, CallIgnoreList::IgnoresConsentEntry);
// Unknown when neither root has the capability's key (Windows before 1903);
// Free otherwise. The store names no process: the person's-session rule
// cannot apply.
DeviceUse ConsentStoreUse(const wchar_t* capability);

// The same answer with every entry in use, for a person to read: each as
// "HKCU\<entry>" or "HKLM\NonPackaged\<entry>" (a packaged app's name, or
// a desktop program's path with '#' for '\'), those that `ignored` names
// apart. Asks every entry; the program itself stops at the first that counts.
struct ConsentStoreReport {
  DeviceUse use = DeviceUse::Unknown;
  std::vector<std::wstring> entriesInUse;
  std::vector<std::wstring> entriesIgnored;
};
ConsentStoreReport ConsentStoreEntriesInUse(const wchar_t* capability, const CallIgnoreList& ignored);

}  // namespace idlezarep
