#include "CallInProgress.h"

namespace idlezarep {

namespace {

std::function<bool()>& Hook() {
  static std::function<bool()> hook;
  return hook;
}

}  // namespace

// Only the answer that tests put in for now; the camera and microphone are
// not asked yet.
bool CallInProgress() { return Hook() ? Hook()() : false; }

void SetCallInProgressHook(std::function<bool()> hook) { Hook() = std::move(hook); }

}  // namespace idlezarep
