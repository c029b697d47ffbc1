#pragma once
#include <functional>
namespace idlezarep {
class CameraQuestion;
// True while another program uses the camera or the microphone (a call or a meeting).
// Waits for the camera's monitor on this thread: for tools and measurements.
bool CallInProgress();
// The same without making this thread wait: the microphone and the consent
// store are asked at once, the camera's monitor through `camera`; `answered`
// runs once, at once or from the message loop. Asked only when a reminder
// is due or held.
void AskCallInProgress(CameraQuestion& camera, std::function<void(bool inCall)> answered);
// Tests replace the answer of both; an empty function restores the real one.
void SetCallInProgressHook(std::function<bool()> hook);
}  // namespace idlezarep
