#pragma once
#include <functional>
namespace idlezarep {
// True while another program uses the camera or the microphone (a call or a meeting).
// Asked only when a reminder is due or held.
bool CallInProgress();
// Tests replace the answer; an empty function restores the real one.
void SetCallInProgressHook(std::function<bool()> hook);
}  // namespace idlezarep
