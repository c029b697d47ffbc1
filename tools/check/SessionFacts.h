#pragma once
// Whether this session is locked, as the session service answers when asked
// (the program's own reading, made at its start; after it, the program
// follows the session's change notifications), and the display's state,
// through the program's own registration for it.
namespace check {
void ReportSessionLock();
void ReportDisplay();
}  // namespace check
