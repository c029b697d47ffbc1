#include "CaptureSessions.h"

#include <windows.h>
#include <audiopolicy.h>
#include <mmdeviceapi.h>

#include <algorithm>

#include "ui/Handles.h"
#include "ui/Text.h"

namespace idlezarep {

namespace {

CallIgnoreList& IgnoredPrograms() {
  static CallIgnoreList ignored;
  return ignored;
}

// The file name of a process's executable, UTF-8; empty when it cannot be
// read (a protected process).
std::string ExecutableName(DWORD processId) {
  ui::KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD length = static_cast<DWORD>(path.size());
    if (::QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) {
      path.resize(length);
      const auto slash = path.find_last_of(L"\\/");
      return ui::Narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
    }
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    path.resize(path.size() * 4);
  }
  return {};
}

CaptureSessionOwner OwnerOf(DWORD processId) {
  CaptureSessionOwner owner;
  owner.executable = ExecutableName(processId);
  DWORD session = 0;
  owner.sessionKnown = ::ProcessIdToSessionId(processId, &session) != FALSE;
  owner.sessionId = session;
  return owner;
}

// The process of another program's active recording; 0 for anything else.
DWORD OthersActiveSession(IAudioSessionControl* session) {
  ui::ComRef<IAudioSessionControl2> control;
  if (FAILED(session->QueryInterface(__uuidof(IAudioSessionControl2), control.putVoid()))) return 0;
  AudioSessionState state = AudioSessionStateInactive;
  if (FAILED(control->GetState(&state)) || state != AudioSessionStateActive) return 0;
  if (control->IsSystemSoundsSession() == S_OK) return 0;
  // A session shared by several processes names the one that created it
  // (AUDCLNT_S_NO_SINGLE_PROCESS, a success).
  DWORD process = 0;
  if (FAILED(control->GetProcessId(&process)) || process == ::GetCurrentProcessId()) return 0;
  return process;
}

// Adds the processes of the device's recordings to `processes`; false when they cannot be read.
bool AddDeviceSessions(IMMDevice* device, std::vector<DWORD>& processes) {
  ui::ComRef<IAudioSessionManager2> manager;
  if (FAILED(device->Activate(__uuidof(IAudioSessionManager2), CLSCTX_INPROC_SERVER, nullptr, manager.putVoid())))
    return false;
  ui::ComRef<IAudioSessionEnumerator> sessions;
  int count = 0;
  if (FAILED(manager->GetSessionEnumerator(sessions.put())) || FAILED(sessions->GetCount(&count))) return false;
  for (int index = 0; index < count; ++index) {
    ui::ComRef<IAudioSessionControl> session;
    if (FAILED(sessions->GetSession(index, session.put()))) continue;
    if (const DWORD process = OthersActiveSession(session.get())) processes.push_back(process);
  }
  return true;
}

}  // namespace

CaptureSessionList ListCaptureSessions(const CallIgnoreList& ignored) {
  CaptureSessionList list;
  const ui::ComApartment apartment;
  if (!apartment.ready()) return list;
  ui::ComRef<IMMDeviceEnumerator> enumerator;
  if (FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator), enumerator.putVoid())))
    return list;
  ui::ComRef<IMMDeviceCollection> devices;
  UINT count = 0;
  if (FAILED(enumerator->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, devices.put())) ||
      FAILED(devices->GetCount(&count)))
    return list;
  // No capture device at all: nothing can be recording.
  list.complete = true;
  std::vector<DWORD> processes;
  for (UINT index = 0; index < count; ++index) {
    ui::ComRef<IMMDevice> device;
    if (FAILED(devices->Item(index, device.put())) || !AddDeviceSessions(device.get(), processes))
      list.complete = false;
  }
  DWORD personSession = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &personSession);
  // A program recording from two devices is one program.
  std::sort(processes.begin(), processes.end());
  processes.erase(std::unique(processes.begin(), processes.end()), processes.end());
  for (const DWORD process : processes) {
    CaptureSession session{.processId = process, .owner = OwnerOf(process)};
    session.verdict = JudgeCaptureSession(session.owner, personSession, ignored);
    list.sessions.push_back(std::move(session));
  }
  return list;
}

void SetIgnoredCallPrograms(std::string_view value) { IgnoredPrograms() = CallIgnoreList(value); }

const CallIgnoreList& IgnoredCallPrograms() { return IgnoredPrograms(); }

DeviceUse CaptureSessionsUse() {
  const CaptureSessionList list = ListCaptureSessions(IgnoredPrograms());
  if (std::any_of(list.sessions.begin(), list.sessions.end(),
                  [](const CaptureSession& session) { return session.verdict == CaptureVerdict::Counts; }))
    return DeviceUse::InUse;
  return list.complete ? DeviceUse::Free : DeviceUse::Unknown;
}

}  // namespace idlezarep
