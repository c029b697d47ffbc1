#pragma once
// The camera's question asked off the window thread: the monitor waits for
// its reports, and the window thread must go on meanwhile (timers, the
// popup's slide, screen readers calling into a popup). A short-lived worker
// thread in the multithreaded apartment asks, and its answer comes back as
// a message to a hidden window of this thread; an answer that does not come
// in time counts as Unknown.
#include <windows.h>

#include <functional>

#include "CallSources.h"
#include "ui/Handles.h"
#include "ui/UtilityWindow.h"

namespace idlezarep {

class CameraQuestion {
 public:
  using Answered = std::function<void(DeviceUse)>;

  // The monitor waits half a second for its reports; starting Media
  // Foundation comes on top. Later than this, the answer is Unknown.
  static constexpr UINT kTimeOutMs = 2000;

  CameraQuestion() = default;
  // Does not wait for a worker still out (see the .cpp).
  ~CameraQuestion();
  CameraQuestion(const CameraQuestion&) = delete;
  CameraQuestion& operator=(const CameraQuestion&) = delete;

  // `answered` runs once on this thread: at once with Unknown when this
  // Windows has no camera monitor, otherwise from the message loop with the
  // worker's answer or, at the time-out, Unknown. At most one worker is out
  // at a time: while one is (stuck inside Media Foundation, say), a new
  // question is answered Unknown at once and starts none. A question is
  // never answered with an earlier one's answer: one asked while the
  // earlier is still open, its worker done and its answer on the way, ends
  // that one with Unknown and gets a worker of its own.
  void Ask(Answered answered);
  bool Open() const { return static_cast<bool>(waiting_); }
  // A worker has been started and has not ended yet.
  bool WorkerOut() const;

 private:
  void OnMessage(ui::Message& message);
  void Answer(DeviceUse use);

  ui::UtilityWindow window_;
  Answered waiting_;         // the open question's
  ui::KernelHandle worker_;  // the latest worker started
  WPARAM question_ = 0;      // the open question's number; a late answer to an earlier one is dropped
};

// Replaces the camera monitor's answer, on the worker thread; an empty hook
// brings the monitor back. With a hook the worker always runs.
void SetCameraAnswerHook(std::function<DeviceUse()> hook);

}  // namespace idlezarep
