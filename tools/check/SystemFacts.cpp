#include "SystemFacts.h"

#include <windows.h>

#include "Output.h"
#include "ui/SystemLibrary.h"

namespace check {

namespace {

void ReportVersion() {
  const WindowsVersion version = ReadWindowsVersion();
  if (!version.known) {
    Fact("Windows", "unknown", "RtlGetVersion", "missing or failed");
    return;
  }
  Fact("Windows", Format("%lu.%lu build %lu", version.major, version.minor, version.build), "RtlGetVersion",
       Format("major %lu, minor %lu, build %lu", version.major, version.minor, version.build));
}

void ReportForm() {
  constexpr int kBits = sizeof(void*) * 8;
  BOOL wow64 = FALSE;
  if (!::IsWow64Process(::GetCurrentProcess(), &wow64)) {
    Fact("Form", Format("%d-bit", kBits), "IsWow64Process",
         Format("failed, error %lu", static_cast<unsigned long>(::GetLastError())));
    return;
  }
  const char* answer =
      wow64 ? "32-bit, under WOW64 on 64-bit Windows" : (kBits == 64 ? "64-bit" : "32-bit, not under WOW64");
  Fact("Form", answer, "IsWow64Process", wow64 ? "TRUE" : "FALSE");
}

// Modern Standby (S0 low-power idle): the machine goes on running while the
// screen is off, and stops desktop programs instead of sleeping.
void ReportStandby() {
  using GetPwrCapabilities = BOOLEAN(WINAPI*)(SYSTEM_POWER_CAPABILITIES*);
  const auto getCapabilities =
      ui::SystemProc<GetPwrCapabilities>(ui::LoadSystemLibrary(L"powrprof.dll"), "GetPwrCapabilities");
  if (!getCapabilities) {
    Fact("Modern Standby", kNotAvailable, "GetPwrCapabilities", "missing");
    return;
  }
  SYSTEM_POWER_CAPABILITIES capabilities{};
  if (!getCapabilities(&capabilities)) {
    Fact("Modern Standby", "unknown", "GetPwrCapabilities",
         Format("failed, error %lu", static_cast<unsigned long>(::GetLastError())));
    return;
  }
  // The Windows SDK names the three bytes after FastSystemS4 Hiberboot,
  // WakeAlarmPresent and AoAc; MinGW-w64's header still calls them spare2.
  const unsigned aoac = capabilities.spare2[2];
  Fact("Modern Standby", aoac ? "yes" : "no", "GetPwrCapabilities",
       Format("AoAc %u, S3 %u, S4 %u, hibernation file %u", aoac, capabilities.SystemS3, capabilities.SystemS4,
              capabilities.HiberFilePresent));
}

}  // namespace

// ntdll's RtlGetVersion tells the truth; GetVersionEx answers what the
// manifest claims to know.
WindowsVersion ReadWindowsVersion() {
  using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  static const auto getVersion = ui::SystemProc<RtlGetVersion>(ui::LoadSystemLibrary(L"ntdll.dll"), "RtlGetVersion");
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  WindowsVersion version;
  if (!getVersion || getVersion(&info) != 0) return version;
  version.known = true;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  return version;
}

void ReportSystem() {
  ReportVersion();
  ReportForm();
  ReportStandby();
}

}  // namespace check
