#include "ReminderGate.h"

namespace idlezarep {

bool ReminderGate::ShowNow(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy) {
  if (!outcome.due && !held_) return false;
  BusyReason reason = BusyReason::None;
  if (!present) {
    reason = BusyReason::Hard;
  } else if (input) {
    reason = whyBusy();
  }
  switch (DecideReminder(outcome.due, held_, !outcome.stretchEnded, input, reason)) {
    case ReminderStep::Show:
      held_ = false;
      return true;
    case ReminderStep::Hold:
      held_ = true;
      return false;
    case ReminderStep::Drop:
      held_ = false;
      return false;
    case ReminderStep::Nothing:
      break;
  }
  return false;
}

}  // namespace idlezarep
