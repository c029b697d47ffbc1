#include "SystemFacts.h"

#include <windows.h>

#include "Output.h"
#include "ui/SystemLibrary.h"

namespace check {

namespace {

// ntdll's RtlGetVersion tells the truth whatever the manifest says;
// GetVersionEx answers what the manifest claims to know.
void ReportVersion() {
  using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  const auto getVersion = ui::SystemProc<RtlGetVersion>(ui::LoadSystemLibrary(L"ntdll.dll"), "RtlGetVersion");
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!getVersion) {
    Fact("Windows", kNotAvailable, "RtlGetVersion", "missing");
    return;
  }
  const LONG status = getVersion(&version);
  if (status != 0) {
    Fact("Windows", "unknown", "RtlGetVersion", Format("status 0x%08lX", static_cast<unsigned long>(status)));
    return;
  }
  const bool workstation = version.wProductType == VER_NT_WORKSTATION;
  Fact("Windows",
       Format("%lu.%lu build %lu%s", version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber,
              workstation ? "" : " (server)"),
       "RtlGetVersion",
       Format("major %lu, minor %lu, build %lu, product type %u, service pack %u.%u", version.dwMajorVersion,
              version.dwMinorVersion, version.dwBuildNumber, version.wProductType, version.wServicePackMajor,
              version.wServicePackMinor));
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

void ReportSystem() {
  ReportVersion();
  ReportForm();
  ReportStandby();
}

}  // namespace check
