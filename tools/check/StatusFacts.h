#pragma once
// The running copy's own state, as IdleZarep.exe --status shows it to the
// person: how long the person has been at the computer, and when the next
// reminder comes or why none does; asked through the program's request entry.
namespace check {

void ReportStatus();

}  // namespace check
