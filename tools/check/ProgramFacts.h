#pragma once
// The program's own side: its settings as it reads them, whether a copy
// runs, and the clocks that its minute tick reads.
#include <string>

namespace check {

void ReportSettings();
// The working hours and whether the wall clock is inside them now.
void ReportHours();
void ReportRunningCopy();
void ReportHookBlocks();
void ReportClocks();

// "3 h 05 min 12 s" and the like.
std::string Duration(unsigned long long milliseconds);

}  // namespace check
