#include "ReminderGate.h"

namespace idlezarep {

bool ReminderGate::ShowNow(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy) {
  Settle();
  ++stamp_;
  BeginTick(outcome);
  return Decide(outcome, input, present, whyBusy);
}

std::uint64_t ReminderGate::Await(const TickOutcome& outcome, bool input) {
  Settle();
  BeginTick(outcome);
  waiting_ = Waiting{outcome, input};
  return ++stamp_;
}

void ReminderGate::Outside(const TickOutcome& outcome) {
  waiting_.reset();
  held_ = false;
  ++stamp_;
  BeginTick(outcome);
}

void ReminderGate::BeginTick(const TickOutcome& outcome) {
  if (outcome.stretchEnded) lastShown_ = -1;
}

bool ReminderGate::RepeatDue(const TickOutcome& outcome, bool input) const {
  if (repeatMinutes_ <= 0 || lastShown_ < 0 || !input || outcome.stretchEnded) return false;
  const std::int32_t since = outcome.useMinutes - lastShown_;
  return since > 0 && since % repeatMinutes_ == 0;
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
  return DecideReminder(waiting.outcome.due, RepeatDue(waiting.outcome, waiting.input), held_,
                        !waiting.outcome.stretchEnded, waiting.input, BusyReason::Hard) == ReminderStep::Hold;
}

void ReminderGate::Settle() {
  if (!waiting_) return;
  held_ = WaitingHolds(*waiting_);
  waiting_.reset();
}

bool ReminderGate::Decide(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy) {
  const bool repeatDue = RepeatDue(outcome, input);
  if (!outcome.due && !repeatDue && !held_) return false;
  BusyReason reason = BusyReason::None;
  if (!present) {
    reason = BusyReason::Hard;
  } else if (input && AnswerMatters(outcome, input, held_)) {
    reason = whyBusy();
  }
  switch (DecideReminder(outcome.due, repeatDue, held_, !outcome.stretchEnded, input, reason)) {
    case ReminderStep::Show:
      held_ = false;
      lastShown_ = outcome.useMinutes;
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
