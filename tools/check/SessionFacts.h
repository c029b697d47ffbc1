#pragma once
// Whether this session is locked, as the session service answers when asked.
// (The program itself follows the session's change notifications.)
namespace check {
void ReportSessionLock();
}  // namespace check
