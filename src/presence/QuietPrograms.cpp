#include "QuietPrograms.h"

#include <windows.h>

#include "ProcessOwner.h"

namespace idlezarep {

namespace {

CallIgnoreList& Programs() {
  static CallIgnoreList programs;
  return programs;
}

}  // namespace

void SetQuietPrograms(std::string_view value) { Programs() = CallIgnoreList(value); }

const CallIgnoreList& QuietPrograms() { return Programs(); }

ProgramInFront AskProgramInFront() {
  ProgramInFront front;
  HWND window = ::GetForegroundWindow();
  if (!window) return front;
  front.window = true;
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  front.processId = processId;
  front.executable = ExecutableName(processId);
  front.quiet = Programs().Ignores(front.executable);
  return front;
}

bool QuietProgramInFront() { return !Programs().Names().empty() && AskProgramInFront().quiet; }

}  // namespace idlezarep
