#pragma once
// The microphone as Core Audio sees it (Windows 7 and later): whether
// another program of the person's records from any capture device.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CallSources.h"
#include "CaptureSessionRule.h"

namespace idlezarep {

// An active recording of another process on a capture device.
struct CaptureSession {
  std::uint32_t processId = 0;
  CaptureSessionOwner owner;  // its executable's name and logon session
  CaptureVerdict verdict = CaptureVerdict::Counts;
};

struct CaptureSessionList {
  // Core Audio answered for every capture device; otherwise `sessions`
  // holds what the devices that answered have.
  bool complete = false;
  std::vector<CaptureSession> sessions;
};

// Every active recording of a process other than this one (the system
// sounds left out), each judged with `ignored` and the person's session.
// Also for tools that show what the program sees.
CaptureSessionList ListCaptureSessions(const CallIgnoreList& ignored);

// The programs that never count, from [Calls] Ignore; read once at start-up.
void SetIgnoredCallPrograms(std::string_view value);
const CallIgnoreList& IgnoredCallPrograms();

// InUse when some recording counts (ListCaptureSessions with the programs
// set above); Free when none does and every device answered; Unknown when
// Core Audio cannot be asked or a device's sessions cannot be read.
DeviceUse CaptureSessionsUse();

}  // namespace idlezarep
