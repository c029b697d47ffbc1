#pragma once
// Windows' own Do not disturb and Focus sessions, as the program's checks
// read them: each source with its raw answer, and what the program makes
// of the two together with [Quiet] DoNotDisturb.
#include <string>

#include "FocusSession.h"
#include "QuietHours.h"

namespace check {

// Both sources, asked once.
struct QuietAnswers {
  idlezarep::QuietHoursReading doNotDisturb;
  idlezarep::FocusSessionReading focusSession;
  bool holds = false;  // a due reminder waits (followed, and a source says quiet)
};
QuietAnswers AskWindowsQuiet();

// The lines of the check: each source, then the program's answer.
void ReportWindowsQuiet();

// For the watch: each source's answer and raw value, as the lines show them.
struct SourceLine {
  std::string answer, api, raw;
};
SourceLine DoNotDisturbLine(const idlezarep::QuietHoursReading& reading);
SourceLine FocusSessionLine(const idlezarep::FocusSessionReading& reading);
SourceLine QuietLine(const QuietAnswers& answers);

}  // namespace check
