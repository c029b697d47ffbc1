#include "CallInProgress.h"

#include "CallSources.h"
#include "CameraMonitor.h"
#include "CameraQuestion.h"
#include "CaptureSessions.h"
#include "ConsentStore.h"

namespace idlezarep {

namespace {

std::function<bool()>& Hook() {
  static std::function<bool()> hook;
  return hook;
}

}  // namespace

bool CallInProgress() {
  if (Hook()) return Hook()();
  // Each source loads what it needs when first asked and releases every
  // object before it returns: nothing runs between reminders.
  return AnyDeviceInUse({
      .microphoneSessions = CaptureSessionsUse,
      .microphoneConsent = [] { return ConsentStoreUse(L"microphone"); },
      .cameraMonitor = CameraMonitorUse,
      .cameraConsent = [] { return ConsentStoreUse(L"webcam"); },
  });
}

void AskCallInProgress(CameraQuestion& camera, std::function<void(bool inCall)> answered) {
  if (Hook()) {
    answered(Hook()());
    return;
  }
  if (DeviceInUse(CaptureSessionsUse, [] { return ConsentStoreUse(L"microphone"); })) {
    answered(true);
    return;
  }
  camera.Ask([answered = std::move(answered)](DeviceUse monitor) {
    answered(DeviceInUse([monitor] { return monitor; }, [] { return ConsentStoreUse(L"webcam"); }));
  });
}

void SetCallInProgressHook(std::function<bool()> hook) { Hook() = std::move(hook); }

}  // namespace idlezarep
