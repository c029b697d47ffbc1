#pragma once
// Whether the person may be disturbed, as the program's own checks answer
// it: the shell's notification state, the foreground window, and each call
// source with the combined answer.
#include <string>
#include <vector>

#include "CallSources.h"
#include "CaptureSessions.h"

namespace check {

// Each call source's answer, asked once, and the program's combined answer
// over them.
struct CallAnswers {
  idlezarep::DeviceUse microphoneSessions = idlezarep::DeviceUse::Unknown;
  idlezarep::DeviceUse microphoneConsent = idlezarep::DeviceUse::Unknown;
  bool cameraMonitorExists = false;
  idlezarep::DeviceUse cameraMonitor = idlezarep::DeviceUse::Unknown;
  idlezarep::DeviceUse cameraConsent = idlezarep::DeviceUse::Unknown;
  idlezarep::CaptureSessionList recordings;                    // Core Audio's active capture sessions, judged
  std::vector<std::wstring> microphoneEntries, cameraEntries;  // the consent store's entries in use
  std::vector<std::wstring> microphoneIgnored, cameraIgnored;  // ... and those in use that [Calls] Ignore names
  bool inCall = false;
};
CallAnswers AskCallSources();

// Which sources say "in use", for a line: "microphone (Core Audio), camera (consent store)".
std::string InUseSources(const CallAnswers& answers);

void ReportShell();
void ReportForeground();
// The program that owns the window in front, and whether [Quiet] Programs names it.
void ReportProgramInFront();
void ReportCalls();

// "in use", "free" or "unknown".
const char* DeviceUseText(idlezarep::DeviceUse use);

// The executable's file name of a process; empty when it cannot be read.
std::string ProcessName(unsigned long processId);

}  // namespace check
