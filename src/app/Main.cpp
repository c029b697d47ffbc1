#include "Main.h"

#include <string_view>

#include "CaptureSessions.h"
#include "DoNotDisturb.h"
#include "QuietPrograms.h"
#include "RestartRegistration.h"
#include "SessionState.h"
#include "SystemClocks.h"
#include "WallClock.h"
#include "WindowsQuiet.h"
#include "common/PublicFunc.h"
#include "popup/RemindPopup.h"
#include "texts/DisplayLanguages.h"
#include "texts/ProgramTexts.h"

namespace idlezarep {

UseCounters& MainCounters() {
  static UseCounters counters;
  return counters;
}

TFmIdleZarep::TFmIdleZarep(ui::Component* owner) : ui::Form(owner) {
  FReview.Start(ReadClocks());
  Methods().Add<ui::NotifyEvent>("FormCreate", [this](ui::Component& s) { FormCreate(s); });
  Methods().Add<ui::NotifyEvent>("tmrIdleTimer", [this](ui::Component& s) { tmrIdleTimer(s); });
  LoadDefinition();
  FDisplayNotifications = std::make_unique<DisplayNotifications>(Handle());
  FSessionNotifications = std::make_unique<SessionNotifications>(Handle());
  LearnSessionState();
}

void TFmIdleZarep::FormCreate(ui::Component&) {
  tmrIdle = Find<ui::Timer>("tmrIdle");
  // Each tick may come up to a second late, so that Windows can fold it into its other wake-ups.
  tmrIdle->SetTolerance(1000);
  msnp = Find<TRemindPop>("msnp");
  // The person's own texts may be longer than the panel: its popup grows.
  msnp->SetGrowToFit(true);
  FMouseHook = new TMouseHook;
  FMouseHook->SetDllName("IdleMouse.dll");
  FMouseHook->SetBlock(false);
  FMouseHook->OnMouseEvent = [this](std::int32_t param, std::int32_t x, std::int32_t y) { MouseActivity(param, x, y); };
  FKeyboardHook = new TKeyboardHook;
  FKeyboardHook->SetDllName("IdleKeyboard.dll");
  FKeyboardHook->OnKeyDown = [this](std::int32_t keyValue) { KeyActivity(keyValue); };
  // A source that fails has said so in its own box; the other one goes on.
  // One whose library refused the enable without a box (another program
  // made its block first) is watched as a started one: the session's last
  // input counts what it misses, and the restarts try it again.
  FMouseHook->Start();
  FKeyboardHook->Start();
  FHooksWatched = (FMouseHook->Active() || FMouseHook->EnableRefused()) &&
                  (FKeyboardHook->Active() || FKeyboardHook->EnableRefused());
  FActivity = false;
  FReview.HooksStarted(ReadClocks());  // the first tick's input is counted from here, as FActivity is
  FSettingsPath = SettingsFilePath();
  ApplySettings(ReadFileStamp(FSettingsPath));
  // Everything is running: from here on, a copy that Windows ends without
  // being asked (an update's restart, a crash) may be started again.
  RegisterForRestart();
}

void TFmIdleZarep::ApplySettings(const FileStamp& file) {
  FSettingsReread.Read(file);
  FWorkMinutes = ReadSetting(kWorkTimeRemind);
  FRestMinutes = ReadSetting(kRestTimeRemind);
  SetIgnoredCallPrograms(ReadSetting(kCallsIgnore));
  SetDoNotDisturbSetting(ReadSetting(kQuietDoNotDisturb));
  msnp->SetMonitorChoice(PopupMonitorSetting());
  FLanguage = PopupLanguageSetting();
  msnp->SetTextLanguage(FLanguage);
  // A file that a program holds and shares with nobody (an editor saving
  // it) keeps the person's words as they were until the next tick reads it.
  const SettingsFileText text = ReadSettingsFileText();
  if (text.state == SettingsFileText::State::Unreadable) FSettingsReread.ReadAgain();
  else FCustomTexts.Take(ReadSettingDecision(kPopupTitle, text).value, ReadSettingDecision(kTexts, text).value);
  FHours = {ReadDayList(ReadSetting(kHoursDays)), ReadTimeList(ReadSetting(kHoursTimes))};
  // With the reminders off, nothing is repeated either.
  FReminders.SetRepeatMinutes(FWorkMinutes == 0 ? 0 : ReadSetting(kRepeatRemind));
  SetQuietPrograms(ReadSetting(kQuietPrograms));
}

bool TFmIdleZarep::InsideHoursNow() const { return Always(FHours) || InsideWorkingHours(FHours, LocalNow()); }

std::int32_t TFmIdleZarep::UseMinutesToNextReminder() const {
  return FReminders.MinutesToNext(MainCounters(), FWorkMinutes, FRestMinutes);
}

void TFmIdleZarep::tmrIdleTimer(ui::Component&) {
  // A changed settings file applies from this tick (a tick before the form
  // has read its settings has no path yet).
  if (!FSettingsPath.empty()) {
    const FileStamp file = ReadFileStamp(FSettingsPath);
    if (FSettingsReread.Due(file)) ApplySettings(file);
  }
  const TickFindings found = FReview.Take(ReadClocks(), TakeHooksHeard());
  // Input the hooks missed is use like any other.
  const bool input = FActivity || found.missedInput;
  OfferReminder(CountTick(MainCounters(), found.idleMinutes, input, FWorkMinutes, FRestMinutes), input);
  FActivity = false;
  if (found.restartHooks) RestartHooks();
  // Null for a tick while the form loads. A registration that succeeds
  // late missed the changes before it.
  if (FSessionNotifications && !FSessionNotifications->Registered() && FSessionNotifications->Retry())
    LearnSessionState();
}

// The notifications tell changes only, and the program may start inside a
// session that is locked already (Windows signs the person in and locks
// the session after an update's restart): the state is asked, after the
// registration, so that a change since comes as a notification.
// False when the session service gave no answer.
bool TFmIdleZarep::LearnSessionState() {
  const SessionStateAnswer answer = AskSessionState();
  if (answer.outcome != SessionStateAnswer::Outcome::Answered) return false;
  FSession.Learn(answer.lock, answer.Disconnected());
  if (!FSession.Present()) FReminders.Interrupt();
  return true;
}

// The clients' silence tells something only when both started: a library
// that failed to start has said so, and the other one goes on alone. The
// watch goes on while a restart failed, so that input is still counted and
// the restarts go on until the family comes back.
HooksHeard TFmIdleZarep::TakeHooksHeard() {
  if (!FMouseHook || !FKeyboardHook) return {};  // a tick before the clients exist
  HooksHeard heard;
  heard.watched = FHooksWatched;
  heard.mouse = FMouseHook->TakeHeard();
  heard.keyboard = FKeyboardHook->TakeHeard();
  return heard;
}

// The contract's own Disable and Enable: a hook that Windows removed without
// a word is installed afresh. A client that fails to come back holds
// nothing, and the next restart tries again.
void TFmIdleZarep::RestartHooks() {
  FMouseHook->Restart();
  FKeyboardHook->Restart();
}

// A due reminder is shown, or held while the person must not be disturbed
// (ReminderGate); nobody can see a locked or disconnected session, and a
// pause the person asked for holds it the same way. The wall clock is read
// at each tick.
void TFmIdleZarep::OfferReminder(const TickOutcome& outcome, bool input) {
  // Outside the working hours none comes and none waits; use still counts.
  if (!InsideHoursNow()) {
    FReminders.Outside(outcome);
    return;
  }
  const bool present = Reachable();
  if (!FReminders.AsksTheSystem(outcome, input, present)) {
    // Nothing to decide, or nothing could be shown whatever the system answered.
    if (FReminders.ShowNow(outcome, input, present, [] { return BusyReason::None; }))
      ShowReminder(MainCounters().UseMinutes);
    return;
  }
  // The answer may wait for the camera: then the decision is made when it
  // comes, from the message loop, and the tick goes on without it. The
  // question carries its tick's stamp: an answer that comes after the next
  // tick (timers due in sleep fire at once on waking, after the posted
  // answer or before it), or after the display went off or the session was
  // locked, decides nothing, and the next tick decides the reminder again.
  const std::uint64_t stamp = FReminders.Await(outcome, input);
  const std::int32_t useMinutes = MainCounters().UseMinutes;
  FBusyQuestion.Ask([this, stamp, useMinutes](BusyReason reason) {
    if (FReminders.Answer(stamp, Reachable(), reason)) ShowReminder(useMinutes);
  });
}

// Each reminder shown takes the next of the person's texts.
void TFmIdleZarep::ShowReminder(std::int32_t useMinutes) {
  const ReminderWords words =
      FCustomTexts.Next(useMinutes, FLanguage, ReminderTitleIn(FLanguage), ReminderTextIn(FLanguage, useMinutes));
  msnp->ShowRemind(0, words.title, words.text);
}

// A pause holds a reminder as a locked session does: a hard reason, until it ends.
bool TFmIdleZarep::Reachable() const { return FPause.Reachable(FSession.Present(), ReadClocks().sinceStartMs); }

void TFmIdleZarep::MouseActivity(std::int32_t, std::int32_t, std::int32_t) { FActivity = true; }

void TFmIdleZarep::KeyActivity(std::int32_t) { FActivity = true; }

void TFmIdleZarep::WMStopRemind() { Close(); }

void TFmIdleZarep::WMPowerBroadcast(WPARAM event, LPARAM data) {
  if (!FDisplayNotifications) return;  // before the registration: not ours
  if (const auto state = FDisplayNotifications->StateFrom(event, data)) DisplayChanged(*state);
}

// The callback's state waits in the notifications; this message only says
// that one came, and one that another program posted brings nothing.
void TFmIdleZarep::WMDisplayCallback() {
  if (!FDisplayNotifications) return;
  if (const auto state = FDisplayNotifications->TakeCallbackState()) DisplayChanged(*state);
}

void TFmIdleZarep::DisplayChanged(DisplayState state) {
  FReview.DisplayChanged(state, ReadClocks().sinceStartMs);
  if (state == DisplayState::Off) FReminders.Interrupt();
}

// Any program on the desktop can post this message, a "locked" that no
// unlock follows included: it only prompts the question to the session
// service, whose answer is the state. Where the service cannot answer, the
// notification changes nothing: it comes from the same service, so a
// notification it cannot confirm is not believed (a reminder shown to a
// locked screen is lost; one held by a forged lock would never come).
void TFmIdleZarep::WMSessionChange() { LearnSessionState(); }

// Read again at the next tick, not now: settings change only at ticks.
void TFmIdleZarep::WMSettingChange(const wchar_t* area) {
  if (area && std::wstring_view(area) == L"Policy") FSettingsReread.PolicyChanged();
}

LRESULT TFmIdleZarep::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_STOPREMIND:
      TakeRequest(Request{RequestKind::Stop});
      return 0;
    case WM_COPYDATA:
      return WMCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case kDisplayCallbackMessage:
      WMDisplayCallback();
      return 0;
    case WM_POWERBROADCAST:
      WMPowerBroadcast(wParam, lParam);
      return TRUE;  // handled; to the old suspend queries it grants the request
    case WM_WTSSESSION_CHANGE:
      WMSessionChange();
      return 0;
    case WM_SETTINGCHANGE:
      WMSettingChange(reinterpret_cast<const wchar_t*>(lParam));
      break;  // and to the default procedure, as before
    default:
      break;
  }
  return ui::Form::WndProc(message, wParam, lParam);
}

}  // namespace idlezarep
