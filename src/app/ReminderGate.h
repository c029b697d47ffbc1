#pragma once
// Between the counting and the screen: a reminder that falls due is shown,
// or held while the person must not be disturbed, and a held one comes out
// at a later tick. The main form asks it at every tick.
// No <windows.h>: built and tested natively.
#include <functional>

#include "BusyReason.h"
#include "UseMonitor.h"

namespace idlezarep {

class ReminderGate {
 public:
  // Asks the system why the person must not be disturbed now.
  using BusyQuestion = std::function<BusyReason()>;

  // One tick: true when a reminder is to be shown now, for the use minutes
  // of this tick. `input`: the tick's minute had input; `present`: someone
  // can see the session's desktop (it is neither locked nor disconnected),
  // else a hard reason. The system is asked only when there is something to
  // decide, at a tick with input, with someone present: otherwise nothing
  // could be shown whatever it answered.
  bool ShowNow(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy);

  // Whether ShowNow would ask the system at this tick. The main form asks
  // it ahead when the answer may come later (the camera's part of it comes
  // as a message), and then calls ShowNow with that answer.
  bool AsksTheSystem(const TickOutcome& outcome, bool input, bool present) const {
    return (outcome.due || held_) && input && present;
  }

  // A reminder fell due while the person was busy and waits for a later
  // tick: the first with input at which the person is free, or the next
  // one due when only a soft reason kept it.
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace idlezarep
