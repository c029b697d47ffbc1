#pragma once
// The microphone as Core Audio sees it (Windows 7 and later): whether
// another program of the person's records from any capture device.
#include <cstdint>
#include <functional>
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

// What Core Audio lists: the process of each active recording, and whether
// every capture device answered.
struct CaptureProcesses {
  bool complete = false;
  std::vector<std::uint32_t> processes;
};
// Replaces Core Audio's list (tests: Wine lists no recording), so that the
// processes named are judged as the real ones are; an empty hook brings
// Core Audio back.
void SetCaptureProcessesHook(std::function<CaptureProcesses()> hook);

// The programs that never count, from [Calls] Ignore, for every call
// source. Set on the window thread, read also on the camera's worker: the
// list is handed out as a copy.
void SetIgnoredCallPrograms(std::string_view value);
CallIgnoreList IgnoredCallPrograms();

// The verdict on a process that a call source names (a recording, a camera's
// client): its executable against `ignored`, its logon session against the
// person's.
CaptureVerdict JudgeProcess(std::uint32_t processId, const CallIgnoreList& ignored);

// InUse when some recording counts (ListCaptureSessions with the programs
// set above); Free when none does and every device answered; Unknown when
// Core Audio cannot be asked or a device's sessions cannot be read.
DeviceUse CaptureSessionsUse();

}  // namespace idlezarep
