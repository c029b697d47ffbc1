#include "CaptureSessions.h"

#include <windows.h>
#include <audiopolicy.h>
#include <mmdeviceapi.h>

#include <algorithm>

#include "ProcessOwner.h"
#include "ui/Handles.h"
#include "ui/SystemCom.h"

namespace idlezarep {

namespace {

struct IgnoredPrograms {
  SRWLOCK lock = SRWLOCK_INIT;
  CallIgnoreList list;
};

IgnoredPrograms& Ignored() {
  static IgnoredPrograms ignored;
  return ignored;
}

std::function<CaptureProcesses()>& Hook() {
  static std::function<CaptureProcesses()> hook;
  return hook;
}

// The process of an active recording other than the system sounds; 0 for
// anything else.
DWORD ActiveSessionProcess(IAudioSessionControl* session) {
  ui::ComRef<IAudioSessionControl2> control;
  if (FAILED(session->QueryInterface(__uuidof(IAudioSessionControl2), control.putVoid()))) return 0;
  AudioSessionState state = AudioSessionStateInactive;
  if (FAILED(control->GetState(&state)) || state != AudioSessionStateActive) return 0;
  if (control->IsSystemSoundsSession() == S_OK) return 0;
  // A session shared by several processes names the one that created it
  // (AUDCLNT_S_NO_SINGLE_PROCESS, a success).
  DWORD process = 0;
  if (FAILED(control->GetProcessId(&process))) return 0;
  return process;
}

// Adds the processes of the device's recordings to `processes`; false when they cannot be read.
bool AddDeviceSessions(IMMDevice* device, std::vector<std::uint32_t>& processes) {
  ui::ComRef<IAudioSessionManager2> manager;
  if (FAILED(device->Activate(__uuidof(IAudioSessionManager2), CLSCTX_INPROC_SERVER, nullptr, manager.putVoid())))
    return false;
  ui::ComRef<IAudioSessionEnumerator> sessions;
  int count = 0;
  if (FAILED(manager->GetSessionEnumerator(sessions.put())) || FAILED(sessions->GetCount(&count))) return false;
  for (int index = 0; index < count; ++index) {
    ui::ComRef<IAudioSessionControl> session;
    if (FAILED(sessions->GetSession(index, session.put()))) continue;
    if (const DWORD process = ActiveSessionProcess(session.get())) processes.push_back(process);
  }
  return true;
}

// Core Audio's active recordings on every capture device.
CaptureProcesses ActiveCaptureProcesses() {
  CaptureProcesses listed;
  const ui::ComApartment apartment;
  if (!apartment.ready()) return listed;
  ui::ComRef<IMMDeviceEnumerator> enumerator;
  if (FAILED(ui::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IMMDeviceEnumerator), enumerator.putVoid())))
    return listed;
  ui::ComRef<IMMDeviceCollection> devices;
  UINT count = 0;
  if (FAILED(enumerator->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, devices.put())) ||
      FAILED(devices->GetCount(&count)))
    return listed;
  // No capture device at all: nothing can be recording.
  listed.complete = true;
  for (UINT index = 0; index < count; ++index) {
    ui::ComRef<IMMDevice> device;
    if (FAILED(devices->Item(index, device.put())) || !AddDeviceSessions(device.get(), listed.processes))
      listed.complete = false;
  }
  return listed;
}

}  // namespace

CaptureSessionList ListCaptureSessions(const CallIgnoreList& ignored) {
  CaptureProcesses listed = Hook() ? Hook()() : ActiveCaptureProcesses();
  CaptureSessionList list;
  list.complete = listed.complete;
  std::vector<std::uint32_t>& processes = listed.processes;
  std::erase_if(processes, [](std::uint32_t process) { return process == 0 || process == ::GetCurrentProcessId(); });
  // A program recording from two devices is one program.
  std::sort(processes.begin(), processes.end());
  processes.erase(std::unique(processes.begin(), processes.end()), processes.end());
  const std::uint32_t personSession = PersonSession();
  for (const std::uint32_t process : processes) {
    CaptureSession session{.processId = process, .owner = ProcessOwner(process)};
    session.verdict = JudgeCaptureSession(session.owner, personSession, ignored);
    list.sessions.push_back(std::move(session));
  }
  return list;
}

void SetCaptureProcessesHook(std::function<CaptureProcesses()> hook) { Hook() = std::move(hook); }

void SetIgnoredCallPrograms(std::string_view value) {
  CallIgnoreList list(value);
  IgnoredPrograms& ignored = Ignored();
  ::AcquireSRWLockExclusive(&ignored.lock);
  std::swap(ignored.list, list);
  ::ReleaseSRWLockExclusive(&ignored.lock);
}

CallIgnoreList IgnoredCallPrograms() {
  IgnoredPrograms& ignored = Ignored();
  ::AcquireSRWLockShared(&ignored.lock);
  CallIgnoreList copy = ignored.list;
  ::ReleaseSRWLockShared(&ignored.lock);
  return copy;
}

CaptureVerdict JudgeProcess(std::uint32_t processId, const CallIgnoreList& ignored) {
  return JudgeCaptureSession(ProcessOwner(processId), PersonSession(), ignored);
}

DeviceUse CaptureSessionsUse() {
  const CaptureSessionList list = ListCaptureSessions(IgnoredCallPrograms());
  if (std::any_of(list.sessions.begin(), list.sessions.end(),
                  [](const CaptureSession& session) { return session.verdict == CaptureVerdict::Counts; }))
    return DeviceUse::InUse;
  return list.complete ? DeviceUse::Free : DeviceUse::Unknown;
}

}  // namespace idlezarep
