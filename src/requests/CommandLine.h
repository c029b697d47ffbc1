#pragma once
// What a start of the program was asked to do by its arguments: run (none
// given, or the restart's own argument), or hand one request to the running
// copy and end.
//   IdleZarep.exe --pause MINUTES   no reminder for MINUTES (1 to 1440) minutes
//   IdleZarep.exe --resume          reminders again from now
//   IdleZarep.exe --status          the running copy shows its state in a popup
//   IdleZarep.exe --restarted       a plain start: Windows restarting the program
//                                   after an update's restart or a crash
// No <windows.h>: built and tested natively.
#include <string>
#include <vector>

#include "Requests.h"

namespace idlezarep {

struct StartCommand {
  enum Kind { Run, Hand, Bad } kind = Run;
  Request request;  // Hand only
};

// `arguments`: those after the program's own name, as the process got them.
// Anything but exactly one of the forms above is Bad: a start that cannot
// tell what was meant changes nothing.
StartCommand ReadCommandLine(const std::vector<std::string>& arguments);

// The exit codes of a start that carries a request.
enum StartExit : int {
  kRequestTaken = 0,     // the running copy took it
  kNoCopyRunning = 1,    // no copy runs on this desktop: none was started
  kBadArguments = 2,     // nothing was asked of anyone
  kRequestNotTaken = 3,  // a copy runs but did not take it (higher rights, hung, refused)
};

}  // namespace idlezarep
