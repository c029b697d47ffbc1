#include "ReminderGate.h"

namespace idlezarep {

bool ReminderGate::ShowNow(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy) {
  Settle();
  ++stamp_;
  return Decide(outcome, input, present, whyBusy);
}

std::uint64_t ReminderGate::Await(const TickOutcome& outcome, bool input) {
  Settle();
  waiting_ = Waiting{outcome, input};
  return ++stamp_;
}

bool ReminderGate::Answer(std::uint64_t stamp, bool present, BusyReason reason) {
  if (!waiting_ || stamp != stamp_) return false;
  const Waiting waiting = *waiting_;
  waiting_.reset();
  return Decide(waiting.outcome, waiting.input, present, [reason] { return reason; });
}

void ReminderGate::Interrupt() {
  Settle();
  ++stamp_;
}

bool ReminderGate::WaitingHolds(const Waiting& waiting) const {
  return DecideReminder(waiting.outcome.due, held_, !waiting.outcome.stretchEnded, waiting.input, BusyReason::Hard) ==
         ReminderStep::Hold;
}

void ReminderGate::Settle() {
  if (!waiting_) return;
  held_ = WaitingHolds(*waiting_);
  waiting_.reset();
}

bool ReminderGate::Decide(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy) {
  if (!outcome.due && !held_) return false;
  BusyReason reason = BusyReason::None;
  if (!present) {
    reason = BusyReason::Hard;
  } else if (input && AnswerMatters(outcome, held_)) {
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
