// The main form's end of the requests from outside (Requests.h): the entry
// they all come through, and a handler for each.
#include "Main.h"
#include "SystemClocks.h"
#include "WallClock.h"
#include "popup/RemindPopup.h"
#include "texts/ProgramTexts.h"

namespace idlezarep {

std::int32_t TFmIdleZarep::TakeRequest(const Request& request) {
  switch (request.kind) {
    case RequestKind::Stop:
      WMStopRemind();
      return kTaken;
    case RequestKind::Pause:
      return RequestPause(request.minutes) ? kTaken : kRefused;
    case RequestKind::Resume:
      RequestResume();
      return kTaken;
    case RequestKind::PauseState:
      return PauseStateAnswer(FPause.RemainingMs(ReadClocks().sinceStartMs));
    case RequestKind::Status:
      return RequestStatus() ? kTaken : kRefused;
    case RequestKind::StatusState:
      return StatusStateAnswer(State());
  }
  return kRefused;
}

// A new pause replaces one that runs. The end shown is the wall clock's;
// the pause itself ends on the start-up clock, whatever the wall clock does.
bool TFmIdleZarep::RequestPause(std::uint32_t minutes) {
  if (!FPause.Start(ReadClocks().sinceStartMs, minutes)) return false;
  const WallClockTime end = LocalTimeAfter(std::uint64_t{minutes} * 60);
  ShowConfirmation(PauseConfirmationIn(FLanguage, end.hour, end.minute, end.nextDay));
  return true;
}

void TFmIdleZarep::RequestResume() {
  FPause.Resume();
  ShowConfirmation(ResumeConfirmationIn(FLanguage));
}

// In the order the reminders weigh them: none ever comes (WorkTimeRemind=0),
// the person's pause, the working hours; else the next one, repeats counted.
ProgramState TFmIdleZarep::State() const {
  ProgramState state;
  state.useMinutes = MainCounters().UseMinutes;
  const std::int32_t next = UseMinutesToNextReminder();
  if (next < 0) {
    state.reminders = ReminderState::Off;
  } else if (FPause.Holds(ReadClocks().sinceStartMs)) {
    state.reminders = ReminderState::Paused;
  } else if (!InsideHoursNow()) {
    state.reminders = ReminderState::OutsideHours;
  } else {
    state.minutesToNext = next;
  }
  return state;
}

bool TFmIdleZarep::RequestStatus() {
  if (!msnp) return false;
  const ProgramState state = State();
  WallClockTime end;
  if (const auto left = FPause.RemainingMs(ReadClocks().sinceStartMs)) end = LocalTimeAfter((*left + 999) / 1000);
  ShowConfirmation(StatusText(FLanguage, StatusWordsIn(FLanguage), state, end));
  return true;
}

// In the reminders' popup, so that it looks, sounds to screen readers and
// goes as they do. A request can come while the form still loads (a box of
// its start-up pumps messages): then there is no popup yet to say it.
void TFmIdleZarep::ShowConfirmation(const std::string& text) {
  if (msnp) msnp->ShowRemind(0, ReminderTitleIn(FLanguage), text);
}

LRESULT TFmIdleZarep::WMCopyData(const COPYDATASTRUCT* copy) {
  if (!copy) return kRefused;
  const auto request = ReadRequest(copy->dwData, copy->cbData, copy->lpData);
  return request ? TakeRequest(*request) : kRefused;
}

}  // namespace idlezarep
