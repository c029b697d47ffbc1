#pragma once
// Programs the person named in [Quiet] Programs: while one of them owns the
// window in front (a presentation, a screen recording, a test in a
// browser's kiosk), a due reminder waits, as for a full-screen program: a
// soft reason. The names are read as [Calls] Ignore reads its own
// (CallIgnoreList). Asked on the window thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "CaptureSessionRule.h"

namespace idlezarep {

void SetQuietPrograms(std::string_view value);
const CallIgnoreList& QuietPrograms();

// The process that owns the window in front, and its executable's name.
struct ProgramInFront {
  bool window = false;  // there is a window in front
  std::uint32_t processId = 0;
  std::string executable;  // empty when it cannot be read
  bool quiet = false;      // [Quiet] Programs names it
};
ProgramInFront AskProgramInFront();

// Whether a program [Quiet] Programs names owns the window in front. With
// no program named, nothing is asked of the system.
bool QuietProgramInFront();

}  // namespace idlezarep
