#include "StatusFacts.h"

#include <cstdint>
#include <string>

#include "Output.h"
#include "ProgramStatus.h"
#include "RequestSender.h"
#include "common/PublicFunc.h"

namespace check {

namespace {

constexpr char kApi[] = "WM_COPYDATA";

// Whole minutes; a count at the answer's cap may be more.
std::string Minutes(std::int32_t minutes) {
  const std::string atLeast = minutes >= idlezarep::kLongestCount ? "at least " : "";
  if (minutes < 60) return atLeast + Format("%d min", static_cast<int>(minutes));
  return atLeast + Format("%d h %02d min", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
}

std::string NextReminder(const idlezarep::ProgramState& state) {
  switch (state.reminders) {
    case idlezarep::ReminderState::Coming:
      return "after " + Minutes(state.minutesToNext) + " more of use";
    case idlezarep::ReminderState::Paused:
      return "none while the pause holds (see above)";
    case idlezarep::ReminderState::OutsideHours:
      return "none now: outside the working hours";
    case idlezarep::ReminderState::Off:
      return "none: reminders are off (WorkTimeRemind=0)";
  }
  return "unknown";
}

}  // namespace

void ReportStatus() {
  const idlezarep::HandedRequest handed =
      idlezarep::HandRequest({idlezarep::RequestKind::StatusState}, idlezarep::ExecutableFolderW() + L"IdleZarep.exe");
  std::string raw, atComputer, next;
  switch (handed.outcome) {
    case idlezarep::HandedRequest::NoCopy:
      raw = "no window of class TFmIdleZarep";
      atComputer = next = "no copy running";
      break;
    case idlezarep::HandedRequest::NoAnswer:
      raw = Format("no answer, error %lu", handed.error);
      atComputer = next = "unknown: the running copy did not answer (it may run with higher rights)";
      break;
    case idlezarep::HandedRequest::Answered:
      raw = Format("answer %lld", static_cast<long long>(handed.answer));
      if (const auto state = idlezarep::ReadStatusStateAnswer(handed.answer)) {
        atComputer = Minutes(state->useMinutes) + " of use in this stretch";
        next = NextReminder(*state);
      } else {
        atComputer = next = "unknown: the running copy does not tell (an older version?)";
      }
      break;
  }
  Fact("At the computer", atComputer, kApi, raw);
  Fact("Next reminder", next, kApi, raw);
}

}  // namespace check
