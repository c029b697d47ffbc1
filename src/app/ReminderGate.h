#pragma once
// Between the counting and the screen: a reminder that falls due is shown,
// or held while the person must not be disturbed, and a held one comes out
// at a later tick. The main form asks it at every tick.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <functional>
#include <optional>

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
  // as a message), and then calls Await instead of ShowNow.
  bool AsksTheSystem(const TickOutcome& outcome, bool input, bool present) const {
    const bool held = held_ || (waiting_ && WaitingHolds(*waiting_));
    return AnswerMatters(outcome, input, held) && input && present;
  }

  // A tick outside the working hours: no reminder comes and none waits. One
  // held, and one whose answer has not come yet, are dropped.
  void Outside(const TickOutcome& outcome);

  // After a reminder is shown, while no break ends the stretch, another
  // comes every `minutes` of use counted from the last one shown; 0 or
  // less: none. The regular ones keep their minutes, and a repeat that
  // falls due with one of them makes no second reminder.
  void SetRepeatMinutes(std::int32_t minutes) { repeatMinutes_ = minutes; }
  std::int32_t RepeatMinutes() const { return repeatMinutes_; }
  // The use minutes at which the last reminder of this stretch was shown;
  // -1 when none was shown since the stretch began.
  std::int32_t LastShown() const { return lastShown_; }
  // Minutes of use until the next reminder falls due, repeats included
  // (MinutesToNextReminder); -1 when none will come.
  std::int32_t MinutesToNext(const UseCounters& counters, std::int32_t workMinutes, std::int32_t restMinutes) const {
    return MinutesToNextReminder(counters.UseMinutes, workMinutes, restMinutes, lastShown_, repeatMinutes_);
  }

  // One tick whose answer comes later: returns the question's stamp, for
  // Answer. Until the answer comes nothing is decided.
  std::uint64_t Await(const TickOutcome& outcome, bool input);
  // The answer to the question `stamp`: true when the reminder is to be
  // shown now, as ShowNow. An answer that comes after another tick or after
  // Interrupt is too late and decides nothing: the reminder waited, as for
  // a hard reason, and that later tick decides it again, as any held one.
  bool Answer(std::uint64_t stamp, bool present, BusyReason reason);
  // The display went off or nobody can see the session any more: an answer
  // still to come belongs to a moment that is over.
  void Interrupt();

  // A reminder fell due while the person was busy and waits for a later
  // tick: the first with input at which the person is free, or the next
  // one due when only a soft reason kept it. One whose answer has not come
  // yet is not held: nothing is decided about it before the answer, or
  // before the moment that makes the answer too late.
  bool Held() const { return held_; }

 private:
  struct Waiting {
    TickOutcome outcome;
    bool input = false;
  };
  // A reminder is due, or one held goes on waiting in a stretch that goes
  // on: a held one whose stretch ended is dropped whatever the answer.
  bool AnswerMatters(const TickOutcome& outcome, bool input, bool held) const {
    return outcome.due || RepeatDue(outcome, input) || (held && !outcome.stretchEnded);
  }
  // The last one shown falls due again at this tick, a tick with input in
  // the stretch it was shown in.
  bool RepeatDue(const TickOutcome& outcome, bool input) const;
  // Each tick begins here: a break forgets the last one shown.
  void BeginTick(const TickOutcome& outcome);
  bool Decide(const TickOutcome& outcome, bool input, bool present, const BusyQuestion& whyBusy);
  bool WaitingHolds(const Waiting& waiting) const;
  // The question still waiting decides nothing any more.
  void Settle();

  bool held_ = false;
  std::optional<Waiting> waiting_;  // the tick whose answer has not come yet
  std::uint64_t stamp_ = 0;         // of the latest question, tick or interruption
  std::int32_t repeatMinutes_ = 0;
  std::int32_t lastShown_ = -1;
};

}  // namespace idlezarep
