#include "CaptureSessions.h"

#include <windows.h>
#include <audiopolicy.h>
#include <mmdeviceapi.h>

#include "ui/Handles.h"

namespace idlezarep {

namespace {

// Whether a session is another program's active recording.
bool OthersActiveSession(IAudioSessionControl* session) {
  ui::ComRef<IAudioSessionControl2> control;
  if (FAILED(session->QueryInterface(__uuidof(IAudioSessionControl2), control.putVoid()))) return false;
  AudioSessionState state = AudioSessionStateInactive;
  if (FAILED(control->GetState(&state)) || state != AudioSessionStateActive) return false;
  if (control->IsSystemSoundsSession() == S_OK) return false;
  // A session shared by several processes names the one that created it
  // (AUDCLNT_S_NO_SINGLE_PROCESS, a success).
  DWORD process = 0;
  if (FAILED(control->GetProcessId(&process))) return false;
  return process != 0 && process != ::GetCurrentProcessId();
}

// InUse, Free, or Unknown when the device's sessions cannot be read.
DeviceUse DeviceSessionsUse(IMMDevice* device) {
  ui::ComRef<IAudioSessionManager2> manager;
  if (FAILED(device->Activate(__uuidof(IAudioSessionManager2), CLSCTX_INPROC_SERVER, nullptr, manager.putVoid())))
    return DeviceUse::Unknown;
  ui::ComRef<IAudioSessionEnumerator> sessions;
  int count = 0;
  if (FAILED(manager->GetSessionEnumerator(sessions.put())) || FAILED(sessions->GetCount(&count)))
    return DeviceUse::Unknown;
  for (int index = 0; index < count; ++index) {
    ui::ComRef<IAudioSessionControl> session;
    if (SUCCEEDED(sessions->GetSession(index, session.put())) && OthersActiveSession(session.get()))
      return DeviceUse::InUse;
  }
  return DeviceUse::Free;
}

}  // namespace

DeviceUse CaptureSessionsUse() {
  const ui::ComApartment apartment;
  if (!apartment.ready()) return DeviceUse::Unknown;
  ui::ComRef<IMMDeviceEnumerator> enumerator;
  if (FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator), enumerator.putVoid())))
    return DeviceUse::Unknown;
  ui::ComRef<IMMDeviceCollection> devices;
  UINT count = 0;
  if (FAILED(enumerator->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, devices.put())) ||
      FAILED(devices->GetCount(&count)))
    return DeviceUse::Unknown;
  // No capture device at all: nothing can be recording.
  DeviceUse use = DeviceUse::Free;
  for (UINT index = 0; index < count; ++index) {
    ui::ComRef<IMMDevice> device;
    const DeviceUse deviceUse =
        SUCCEEDED(devices->Item(index, device.put())) ? DeviceSessionsUse(device.get()) : DeviceUse::Unknown;
    if (deviceUse == DeviceUse::InUse) return DeviceUse::InUse;
    if (deviceUse == DeviceUse::Unknown) use = DeviceUse::Unknown;
  }
  return use;
}

}  // namespace idlezarep
