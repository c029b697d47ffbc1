#pragma once
// Which Windows this is: its version, this form's bitness and WOW64, and
// whether the machine uses Modern Standby.
namespace check {

struct WindowsVersion {
  bool known = false;
  unsigned long major = 0, minor = 0, build = 0;
};
// The version that Windows itself reports (RtlGetVersion), whatever the
// manifest claims.
WindowsVersion ReadWindowsVersion();

void ReportSystem();

}  // namespace check
