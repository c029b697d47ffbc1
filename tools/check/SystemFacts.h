#pragma once
// Which Windows this is: its version, this form's bitness and WOW64, and
// whether the machine uses Modern Standby.
namespace check {
void ReportSystem();
}  // namespace check
