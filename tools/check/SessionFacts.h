#pragma once
// Whether this session is locked, as the session service answers when asked
// (the program itself follows the session's change notifications), and the
// display's state, through the program's own registration for it.
namespace check {
void ReportSessionLock();
void ReportDisplay();
}  // namespace check
