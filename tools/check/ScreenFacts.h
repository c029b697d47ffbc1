#pragma once
// The monitors, their work areas and scales, and the scale the popup takes.
namespace check {
void ReportScreens();
}  // namespace check
