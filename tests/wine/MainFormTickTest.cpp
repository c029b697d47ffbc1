// The main form's minute tick with the system's answers put in through
// their seams: the clocks (time asleep, time without input) and whether the
// person may be disturbed. The clocks as the system gives them, and our own
// full-screen check against real windows.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CallInProgress.h"
#include "CameraQuestion.h"
#include "CaptureSessions.h"
#include "DisplayNotifications.h"
#include "DoNotDisturb.h"
#include "InjectedInput.h"
#include "LastInput.h"
#include "Main.h"
#include "PolicyKeys.h"
#include "Pump.h"
#include "QuietPrograms.h"
#include "Registration.h"
#include "SessionNotifications.h"
#include "SessionStandIn.h"
#include "SessionState.h"
#include "SystemClocks.h"
#include "WallClock.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "popup/FmRemindPop.h"
#include "popup/RemindPopup.h"
#include "texts/ProgramTexts.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/MessageBox.h"
#include "ui/Text.h"

namespace {

using idlezarep::BusyReason;
using idlezarep::ClockReading;
using idlezarep::MainCounters;
using idlezarep::TFmIdleZarep;
using idlezarep::TFmRemindPop;

constexpr std::uint64_t kMinute = 60000;

class MainFormTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    idlezarep::SetClockHook([this] { return clocks_; });
    idlezarep::SetBusyHook([this] { return busy_; });
    MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    idlezarep::SetClockHook(nullptr);
    idlezarep::SetBusyHook(nullptr);
    idlezarep::SetCallInProgressHook(nullptr);
    idlezarep::SetCameraAnswerHook(nullptr);
    idlezarep::SetSessionServiceHook(std::nullopt);
    idlezarep::SetSessionRegistrationHook(std::nullopt);
    idlezarep::SetLocalNowHook(nullptr);
    idlezarep::SetQuietPrograms("");
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    MainCounters() = {};
  }
  static std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
  TFmIdleZarep* CreateForm(const char* work, const char* rest) {
    std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=" << work << "\nRestTimeRemind=" << rest << "\n";
    return ui::Application::Instance().CreateForm<TFmIdleZarep>();
  }
  void Work(std::uint64_t ms) {
    clocks_.sinceStartMs += ms;
    clocks_.awakeMs += ms;
  }
  void Sleep(std::uint64_t ms) { clocks_.sinceStartMs += ms; }
  // A key press a second ago, as the session stamps it and the keyboard
  // client hears it.
  void Press(TFmIdleZarep* form) {
    clocks_.lastInputMs = static_cast<std::uint32_t>(clocks_.sinceStartMs - 1000);
    ASSERT_TRUE(form->KeyboardHook()->Active());
    ::SendMessageW(form->KeyboardHook()->Window(), ::RegisterWindowMessageA(idlezarep::KeyDownMessageName), 0, 0);
    ASSERT_TRUE(form->Activity());
  }
  // A minute of work, with or without input, and the tick at its end.
  void Minute(TFmIdleZarep* form, bool input) {
    Work(kMinute);
    if (input) Press(form);
    form->tmrIdleTimer(*form);
  }
  static std::size_t Popups() { return TFmRemindPop::AliveWindows().size(); }

  ClockReading clocks_{5000000, 4000000, 4900000, true};
  BusyReason busy_ = BusyReason::None;
};

TEST_F(MainFormTickTest, AnHourAsleepIsABreak) {
  TFmIdleZarep* form = CreateForm("60", "5");
  for (int i = 0; i < 55; ++i) Minute(form, true);
  ASSERT_EQ(MainCounters().UseMinutes, 55);

  // The lid closed for lunch; a key press wakes the computer, and the
  // overdue tick comes half a minute later.
  Work(20000);
  Sleep(60 * kMinute);
  Work(30000);
  Press(form);
  form->tmrIdleTimer(*form);
  EXPECT_EQ(MainCounters().UseMinutes, 1);
  EXPECT_EQ(MainCounters().IdleMinutes, 0);
  for (int i = 0; i < 10; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), 0u) << "no reminder for the hour that included the sleep";
  EXPECT_EQ(MainCounters().UseMinutes, 11);
}

TEST_F(MainFormTickTest, ShortSleepsAddIdleMinutesAndTheirPartsAddUp) {
  TFmIdleZarep* form = CreateForm("60", "5");
  for (int i = 0; i < 20; ++i) Minute(form, true);

  Sleep(3 * kMinute + 30000);  // 3.5 minutes: 3 count now, with the idle tick 4
  Minute(form, false);
  EXPECT_EQ(MainCounters().IdleMinutes, 4);
  EXPECT_EQ(MainCounters().UseMinutes, 20);

  // A message loop held up for ten minutes is no sleep: one tick, one minute.
  Work(10 * kMinute);
  Press(form);
  form->tmrIdleTimer(*form);
  EXPECT_EQ(MainCounters().UseMinutes, 21);
  EXPECT_EQ(MainCounters().IdleMinutes, 0);

  // The half minute carried from before and another half make a minute.
  Minute(form, false);
  Minute(form, false);
  Minute(form, false);
  Sleep(30000);
  Minute(form, false);
  EXPECT_EQ(MainCounters().IdleMinutes, 5);
  EXPECT_EQ(MainCounters().UseMinutes, 0) << "the fifth idle minute ends the stretch";
}

TEST_F(MainFormTickTest, AStandbyWithoutInputIsABreak) {
  TFmIdleZarep* form = CreateForm("60", "5");
  for (int i = 0; i < 55; ++i) Minute(form, true);

  // The lid closed for lunch on a laptop that stays in the working state
  // (both clocks go on): the overdue tick comes at once when it wakes.
  Work(20000 + 60 * kMinute);
  form->tmrIdleTimer(*form);
  EXPECT_EQ(MainCounters().UseMinutes, 0);
  EXPECT_EQ(MainCounters().IdleMinutes, 60) << "sixty minutes without input, the tick's own among them";
  for (int i = 0; i < 10; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), 0u) << "no reminder for the hour that included the standby";
  EXPECT_EQ(MainCounters().UseMinutes, 10);

  // Sleep seen by both signals counts once.
  Sleep(30 * kMinute);
  Minute(form, false);
  EXPECT_EQ(MainCounters().IdleMinutes, 31);
}

TEST_F(MainFormTickTest, AReminderWaitsWhileThePersonIsBusyAndComesOnceAfter) {
  TFmIdleZarep* form = CreateForm("3", "5");
  busy_ = BusyReason::Hard;
  for (int i = 0; i < 7; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), 0u) << "a game in front holds the reminders of minutes 3 and 6";
  EXPECT_TRUE(form->ReminderHeld());
  EXPECT_EQ(MainCounters().UseMinutes, 7) << "held or not, the minutes count";

  // Free again at a tick without input: nobody may be there to see it.
  busy_ = BusyReason::None;
  Minute(form, false);
  EXPECT_EQ(Popups(), 0u);
  EXPECT_TRUE(form->ReminderHeld());
  // The next tick with input shows one popup, for the use so far.
  Minute(form, true);
  ASSERT_EQ(Popups(), 1u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(8));
  EXPECT_FALSE(form->ReminderHeld());

  // Held, then the stretch ends (5 idle minutes) before the person is free:
  // the reminder is dropped, a break has been had.
  busy_ = BusyReason::Soft;
  Minute(form, true);
  EXPECT_TRUE(form->ReminderHeld());
  for (int i = 0; i < 4; ++i) Minute(form, false);
  EXPECT_TRUE(form->ReminderHeld());
  busy_ = BusyReason::None;
  Minute(form, false);
  EXPECT_EQ(MainCounters().UseMinutes, 0);
  EXPECT_FALSE(form->ReminderHeld());
  Minute(form, true);
  Minute(form, true);
  EXPECT_EQ(Popups(), 1u);

  // The next stretch reminds as usual.
  Minute(form, true);
  EXPECT_EQ(Popups(), 2u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(3));
}

// A call all afternoon (another program keeps the microphone open): one
// reminder waits, the next one due comes anyway, and so on.
TEST_F(MainFormTickTest, DuringACallAtMostOneReminderWaits) {
  idlezarep::SetBusyHook(nullptr);  // the real checks, with the call put in
  idlezarep::SetCallInProgressHook([] { return true; });
  TFmIdleZarep* form = CreateForm("2", "5");
  ASSERT_EQ(idlezarep::WhyBusy(), BusyReason::Soft);
  const struct {
    int minute;
    std::size_t popups;
    bool held;
  } expected[] = {{1, 0, false}, {2, 0, true}, {3, 0, true}, {4, 1, false}, {5, 1, false}, {6, 1, true}, {8, 2, false}};
  int minute = 0;
  for (const auto& e : expected) {
    while (minute < e.minute) {
      Minute(form, true);
      ++minute;
    }
    EXPECT_EQ(Popups(), e.popups) << "minute " << minute;
    EXPECT_EQ(form->ReminderHeld(), e.held) << "minute " << minute;
  }
  EXPECT_EQ(TFmRemindPop::AliveWindows().front()->lblTxt->Caption(), idlezarep::ReminderText(4));
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(8));

  // The call ends: the real checks find nothing.
  idlezarep::SetCallInProgressHook(nullptr);
  EXPECT_EQ(idlezarep::WhyBusy(), BusyReason::None);
}

TEST_F(MainFormTickTest, TheSystemIsAskedOnlyWhenAReminderIsDueOrHeldAtATickWithInput) {
  int asked = 0;
  idlezarep::SetBusyHook([&] {
    ++asked;
    return busy_;
  });
  TFmIdleZarep* form = CreateForm("60", "5");
  for (int i = 0; i < 59; ++i) Minute(form, true);
  EXPECT_EQ(asked, 0);
  busy_ = BusyReason::Hard;
  Minute(form, true);
  EXPECT_EQ(asked, 1);
  // Held over an idle spell (a locked screen): nothing to show, nothing asked.
  for (int i = 0; i < 3; ++i) Minute(form, false);
  EXPECT_EQ(asked, 1);
  busy_ = BusyReason::None;
  Minute(form, true);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Popups(), 1u);
  Minute(form, true);
  EXPECT_EQ(asked, 2);
}

// The display's state as the system delivers it to the form: a
// POWERBROADCAST_SETTING whose address comes with WM_POWERBROADCAST.
LRESULT SendDisplaySetting(TFmIdleZarep* form, const GUID& setting, DWORD value, DWORD length = sizeof(DWORD)) {
  alignas(POWERBROADCAST_SETTING) unsigned char buffer[sizeof(POWERBROADCAST_SETTING) + 16] = {};
  auto* head = reinterpret_cast<POWERBROADCAST_SETTING*>(buffer);
  head->PowerSetting = setting;
  head->DataLength = length;
  std::memcpy(head->Data, &value, sizeof value);
  return ::SendMessageW(form->Handle(), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(buffer));
}

// A laptop in Modern Standby: both clocks go on while the lid is closed, the
// program is paused about when the display goes off, and the key that wakes
// it is stamped just before the overdue tick. 30 minutes of use, then the
// span, then the key and the tick: with WorkTimeRemind 31 a reminder falls
// due at that tick unless the span was a break (RestTimeRemind 4).
TEST_F(MainFormTickTest, MinutesWithTheDisplayOffAreABreakWhateverInputWokeTheMachine) {
  const GUID& session = idlezarep::kSessionDisplayStatus;
  const GUID& console = idlezarep::kConsoleDisplayState;
  enum Step { Off, On, Dim, OffAgain, Malformed };
  const struct {
    const char* what;
    std::vector<Step> steps;  // at the span's start, middle and end
    std::uint64_t spanMs;
    bool brk;
  } cases[] = {
      {"off four minutes, then on", {Off, OffAgain, On}, 4 * kMinute + 20000, true},
      {"without the display's word the program was only slow", {}, 4 * kMinute + 20000, false},
      {"dimmed is not off", {Dim, Dim, On}, 4 * kMinute + 20000, false},
      {"off fewer minutes than RestTimeRemind: the stretch goes on", {Off, OffAgain, On}, 3 * kMinute + 50000, false},
      {"still off at the tick", {Off, OffAgain}, 4 * kMinute + 20000, true},
      {"malformed settings change nothing", {Malformed, Malformed, Malformed}, 4 * kMinute + 20000, false},
  };
  // One form for all: its hook clients live as long as the process.
  TFmIdleZarep* form = CreateForm("31", "4");
  ASSERT_NE(form->DisplayWatch(), nullptr);
  ASSERT_EQ(form->DisplayWatch()->Setting(), &session) << "Wine accepts the registration";
  for (const auto& c : cases) {
    MainCounters() = {};
    for (int i = 0; i < 30; ++i) Minute(form, true);
    const std::size_t popups = Popups();
    Work(10000);
    // The steps spread over the span; the last one comes with the wake key.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      if (i > 0) Work(c.spanMs / (c.steps.size() - 1));
      switch (c.steps[i]) {
        case Off:
        case OffAgain:
          EXPECT_EQ(SendDisplaySetting(form, session, 0), TRUE) << c.what;
          break;
        case On:
          SendDisplaySetting(form, session, 1);
          break;
        case Dim:
          SendDisplaySetting(form, session, 2);
          break;
        case Malformed:
          SendDisplaySetting(form, console, 0);     // not the setting registered for
          SendDisplaySetting(form, session, 0, 8);  // not one 32-bit value
          SendDisplaySetting(form, session, 0, 1);
          SendDisplaySetting(form, session, 3);  // no state
          break;
      }
    }
    if (c.steps.empty()) Work(c.spanMs);
    Work(2000);
    Press(form);
    form->tmrIdleTimer(*form);
    EXPECT_EQ(MainCounters().UseMinutes, c.brk ? 1 : 31) << c.what;
    EXPECT_EQ(MainCounters().IdleMinutes, 0) << c.what;
    EXPECT_EQ(Popups(), popups + (c.brk ? 0 : 1)) << c.what;

    // The next minutes count from there, and the span is not counted again.
    SendDisplaySetting(form, session, 1);
    Minute(form, true);
    EXPECT_EQ(MainCounters().UseMinutes, c.brk ? 2 : 32) << c.what;
  }
}

// A program that ticks on while the display is off (a desktop's display
// timeout) counts each of those minutes once, at its own tick.
TEST_F(MainFormTickTest, AProgramTickingOnWithTheDisplayOffCountsEachMinuteOnce) {
  TFmIdleZarep* form = CreateForm("60", "8");
  for (int i = 0; i < 10; ++i) Minute(form, true);
  SendDisplaySetting(form, idlezarep::kSessionDisplayStatus, 0);
  for (int i = 1; i <= 6; ++i) {
    Minute(form, false);
    EXPECT_EQ(MainCounters().IdleMinutes, i);
  }
  SendDisplaySetting(form, idlezarep::kSessionDisplayStatus, 1);
  Minute(form, true);
  EXPECT_EQ(MainCounters().UseMinutes, 11) << "six minutes off are fewer than eight";
}

// Posts a message to the form as the system does and lets the loop deliver it.
void Post(TFmIdleZarep* form, UINT message, WPARAM wParam, LPARAM lParam) {
  ASSERT_TRUE(::PostMessageW(form->Handle(), message, wParam, lParam));
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
}

// A change of the session as Windows makes it: the session service's answer
// (the stand-in, which the test puts in place) changes, then the
// notification comes. Lock flags outside Windows 7.
void ChangeSession(TFmIdleZarep* form, DWORD event) {
  wintest::SessionAnswer& session = wintest::StandInSession();
  switch (event) {
    case WTS_SESSION_LOCK:
      session.flags = 0;
      break;
    case WTS_SESSION_UNLOCK:
      session.flags = 1;
      break;
    case WTS_CONSOLE_DISCONNECT:
    case WTS_REMOTE_DISCONNECT:
      session.state = WTSDisconnected;
      break;
    case WTS_CONSOLE_CONNECT:
    case WTS_REMOTE_CONNECT:
      session.state = WTSActive;
      break;
    default:
      break;
  }
  DWORD sessionId = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &sessionId);
  Post(form, WM_WTSSESSION_CHANGE, event, static_cast<LPARAM>(sessionId));
}

// Typing the PIN at the lock screen is input; a reminder slid up then would
// be seen by nobody. It waits for the desktop, however long that takes.
TEST_F(MainFormTickTest, AReminderWaitsBehindALockedOrDisconnectedSession) {
  int asked = 0;
  idlezarep::SetBusyHook([&] {
    ++asked;
    return busy_;
  });
  wintest::ResetStandInSession();
  idlezarep::SetSessionServiceHook(wintest::StandInSessionService());
  TFmIdleZarep* form = CreateForm("3", "5");
  EXPECT_TRUE(form->Session().Present());
  Minute(form, true);
  Minute(form, true);
  ChangeSession(form, WTS_SESSION_LOCK);
  EXPECT_TRUE(form->Session().Locked());
  Minute(form, true);  // the PIN typed: due, held
  EXPECT_EQ(Popups(), 0u);
  EXPECT_TRUE(form->ReminderHeld());
  // The connection drops and comes back; the session is still locked.
  ChangeSession(form, WTS_REMOTE_DISCONNECT);
  for (int i = 0; i < 4; ++i) Minute(form, i % 2 == 0);
  ChangeSession(form, WTS_SESSION_UNLOCK);
  Minute(form, true);  // 6: due again, held with the first
  EXPECT_EQ(Popups(), 0u) << "disconnected: nobody sees the desktop";
  ChangeSession(form, WTS_REMOTE_CONNECT);
  EXPECT_TRUE(form->Session().Present());
  EXPECT_EQ(asked, 0) << "nothing to ask the system while nobody can see a reminder";
  Minute(form, true);
  ASSERT_EQ(Popups(), 1u) << "the held reminders come out as one, once the person is back";
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(form->ReminderHeld());
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(7));

  // Locked over a break: the held reminder is dropped.
  for (int i = 0; i < 2; ++i) Minute(form, true);  // 9: due, shown
  ASSERT_EQ(Popups(), 2u);
  Minute(form, true);
  Minute(form, true);
  ChangeSession(form, WTS_SESSION_LOCK);
  Minute(form, true);  // 12: due, held
  EXPECT_TRUE(form->ReminderHeld());
  for (int i = 0; i < 5; ++i) Minute(form, false);
  EXPECT_FALSE(form->ReminderHeld());
  ChangeSession(form, WTS_SESSION_UNLOCK);
  Minute(form, true);
  EXPECT_EQ(Popups(), 2u);
  EXPECT_EQ(MainCounters().UseMinutes, 1);
}

// Any program on the desktop can post the session's notifications: a lock
// or a disconnect that the session service does not confirm holds nothing,
// also where the service cannot answer (as under Wine).
TEST_F(MainFormTickTest, ASessionNotificationIsOnlyAPromptToAsk) {
  wintest::ResetStandInSession();
  idlezarep::SetSessionServiceHook(wintest::StandInSessionService());
  DWORD sessionId = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &sessionId);
  TFmIdleZarep* form = CreateForm("3", "5");
  const int asked = wintest::StandInSessionQueries();
  for (const DWORD forged : {WTS_SESSION_LOCK, WTS_REMOTE_DISCONNECT, WTS_CONSOLE_DISCONNECT}) {
    Post(form, WM_WTSSESSION_CHANGE, forged, static_cast<LPARAM>(sessionId));
    EXPECT_TRUE(form->Session().Present()) << forged;
  }
  EXPECT_EQ(wintest::StandInSessionQueries(), asked + 3) << "each notification asks";
  for (int i = 0; i < 3; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), 1u) << "the forged lock held nothing";

  wintest::StandInSession().succeeds = false;
  wintest::StandInSession().error = ERROR_ACCESS_DENIED;
  Post(form, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, static_cast<LPARAM>(sessionId));
  EXPECT_FALSE(form->Session().Locked()) << "a lock the service cannot confirm";
  EXPECT_EQ(wintest::StandInSessionQueries(), asked + 4);
  // A lock the service confirmed stays until it says otherwise.
  wintest::StandInSession().succeeds = true;
  ChangeSession(form, WTS_SESSION_LOCK);
  EXPECT_TRUE(form->Session().Locked());
  wintest::StandInSession().succeeds = false;
  Post(form, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, static_cast<LPARAM>(sessionId));
  EXPECT_TRUE(form->Session().Locked()) << "an unlock the service cannot confirm";
  wintest::StandInSession().succeeds = true;
  ChangeSession(form, WTS_SESSION_UNLOCK);
  EXPECT_TRUE(form->Session().Present());
}

// After an update's restart Windows signs the person in and locks the
// session at once, and the program starts inside it: no notification says
// so, and the state is asked at start (Windows 7 gives the lock flag the
// other way round).
TEST_F(MainFormTickTest, ASessionLockedAtStartHoldsADueReminder) {
  int asked = 0;
  idlezarep::SetBusyHook([&] {
    ++asked;
    return busy_;
  });
  DWORD sessionId = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &sessionId);
  wintest::ResetStandInSession();
  wintest::StandInSession().major = 6;
  wintest::StandInSession().minor = 1;
  wintest::StandInSession().flags = 1;  // Windows 7's locked
  idlezarep::SetSessionServiceHook(wintest::StandInSessionService());
  TFmIdleZarep* form = CreateForm("3", "5");
  EXPECT_EQ(wintest::StandInSessionQueries(), 1);
  EXPECT_TRUE(form->Session().Locked());
  for (int i = 0; i < 3; ++i) Minute(form, true);  // the PIN typed: due at 3, held
  EXPECT_EQ(Popups(), 0u);
  EXPECT_TRUE(form->ReminderHeld());
  EXPECT_EQ(asked, 0) << "nothing to ask while nobody can see a reminder";
  wintest::StandInSession().flags = 0;  // Windows 7's unlocked
  Post(form, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, static_cast<LPARAM>(sessionId));
  Minute(form, true);
  ASSERT_EQ(Popups(), 1u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(4));
}

bool sessionRegistrationRefused = true;
BOOL WINAPI RefusedUntilToldRegister(HWND, DWORD) { return sessionRegistrationRefused ? FALSE : TRUE; }
BOOL WINAPI RefusedUntilToldUnregister(HWND) { return TRUE; }

// A registration made early at logon fails while the session service starts
// and is tried again at each tick; a lock in between brings no notification.
// Once the registration holds, the state is asked again.
TEST_F(MainFormTickTest, ARegistrationThatSucceedsLateAsksTheStateAgain) {
  wintest::ResetStandInSession();
  idlezarep::SetSessionServiceHook(wintest::StandInSessionService());
  sessionRegistrationRefused = true;
  idlezarep::SetSessionRegistrationHook(
      idlezarep::SessionRegistration{RefusedUntilToldRegister, RefusedUntilToldUnregister});
  TFmIdleZarep* form = CreateForm("3", "5");
  EXPECT_EQ(wintest::StandInSessionQueries(), 1);
  EXPECT_FALSE(form->Session().Locked());
  Minute(form, true);  // refused again
  EXPECT_EQ(wintest::StandInSessionQueries(), 1);
  wintest::StandInSession().flags = 0;  // locked, unheard
  sessionRegistrationRefused = false;
  Minute(form, true);  // the registration holds: asked
  EXPECT_EQ(wintest::StandInSessionQueries(), 2);
  EXPECT_TRUE(form->Session().Locked());
  Minute(form, true);  // due at 3, held
  EXPECT_EQ(Popups(), 0u);
  EXPECT_TRUE(form->ReminderHeld());
  Minute(form, true);
  EXPECT_EQ(wintest::StandInSessionQueries(), 2) << "asked again once registered";
}

// Points this executable's import of a system function at a stand-in for
// the object's life, so that the program's own reading code runs against
// answers the test chose. Under Wine the tick count and the unbiased
// interrupt time give the same value, which would hide a reading taken from
// the wrong one.
class ImportPatch {
 public:
  ImportPatch(const char* name, void* standIn) {
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
      const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
      auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
      for (; names->u1.AddressOfData != 0; ++names, ++slots) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0) continue;
        slot_ = &slots->u1.Function;
        Write(reinterpret_cast<decltype(original_)>(standIn), &original_);
        return;
      }
    }
  }
  ~ImportPatch() {
    if (slot_) Write(original_, nullptr);
  }
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;
  bool Patched() const { return slot_ != nullptr; }

 private:
  void Write(decltype(IMAGE_THUNK_DATA::u1.Function) value, decltype(IMAGE_THUNK_DATA::u1.Function)* old) {
    DWORD protection = 0;
    ::VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    if (old) *old = *slot_;
    *slot_ = value;
    ::VirtualProtect(slot_, sizeof *slot_, protection, &protection);
  }

  decltype(IMAGE_THUNK_DATA::u1.Function)* slot_ = nullptr;
  decltype(IMAGE_THUNK_DATA::u1.Function) original_ = 0;
};

constexpr ULONGLONG kStandInTickCount = 7000000123;  // past the 32-bit wrap
constexpr ULONGLONG kStandInAwakeMs = 5000000;
constexpr DWORD kStandInLastInput = 0xA41B4000;
ULONGLONG WINAPI StandInTickCount() { return kStandInTickCount; }
BOOL WINAPI StandInUnbiasedTime(PULONGLONG time) {
  *time = kStandInAwakeMs * 10000 + 9999;  // 100 ns units
  return TRUE;
}
BOOL WINAPI StandInLastInput(PLASTINPUTINFO input) {
  input->dwTime = kStandInLastInput;
  return TRUE;
}
BOOL WINAPI LastInputRefused(PLASTINPUTINFO) {
  ::SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// The clocks as the program reads them: each reading from its own clock,
// and the last input time on the tick count's scale.
TEST(SystemClocksTest, EachReadingComesFromItsOwnClock) {
  idlezarep::SetClockHook(nullptr);
  {
    ImportPatch tick("GetTickCount64", reinterpret_cast<void*>(&StandInTickCount));
    ImportPatch awake("QueryUnbiasedInterruptTime", reinterpret_cast<void*>(&StandInUnbiasedTime));
    ImportPatch input("GetLastInputInfo", reinterpret_cast<void*>(&StandInLastInput));
    ASSERT_TRUE(tick.Patched() && awake.Patched() && input.Patched());
    const ClockReading now = idlezarep::ReadClocks();
    EXPECT_EQ(now.sinceStartMs, kStandInTickCount);
    EXPECT_EQ(now.awakeMs, kStandInAwakeMs);
    EXPECT_EQ(now.lastInputMs, kStandInLastInput);
    EXPECT_TRUE(now.lastInputKnown);
  }
  {
    ImportPatch input("GetLastInputInfo", reinterpret_cast<void*>(&LastInputRefused));
    ASSERT_TRUE(input.Patched());
    EXPECT_FALSE(idlezarep::ReadClocks().lastInputKnown);
  }

  // The real system: input just made is a moment old on the tick count.
  hooktest::PressKey(VK_SHIFT, true);
  hooktest::PressKey(VK_SHIFT, false);
  ::Sleep(50);
  const std::uint64_t before = ::GetTickCount64();
  const ClockReading now = idlezarep::ReadClocks();
  EXPECT_GE(now.sinceStartMs, before);
  EXPECT_LE(now.sinceStartMs, ::GetTickCount64());
  ASSERT_TRUE(now.lastInputKnown);
  EXPECT_GE(idlezarep::LastInputAge(now), 40u);
  EXPECT_LT(idlezarep::LastInputAge(now), 5000u) << "the last input is not on the tick count's scale";
}

// The working hours against the wall clock at each tick: outside them no
// reminder comes and none waits, while the minutes of use go on counting.
TEST_F(MainFormTickTest, OutsideTheWorkingHoursNoneComesAndNoneWaits) {
  idlezarep::LocalMoment now{0, 11 * 60 + 55};  // Monday 11:55
  idlezarep::SetLocalNowHook([&now] { return now; });
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=3\nRestTimeRemind=5\n[Hours]\nDays=Mon-Fri\n"
                                   "Times=09:00-12:00\n";
  TFmIdleZarep* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  const auto minute = [&](bool input) {
    ++now.minute;
    Minute(form, input);
  };
  for (int i = 0; i < 3; ++i) minute(true);
  ASSERT_EQ(Popups(), 1u) << "due at 11:58, inside";
  EXPECT_TRUE(form->InsideHoursNow());

  // Due at 12:01: outside, dropped and not held.
  for (int i = 0; i < 3; ++i) minute(true);
  EXPECT_FALSE(form->InsideHoursNow());
  EXPECT_EQ(Popups(), 1u);
  EXPECT_FALSE(form->ReminderHeld());
  EXPECT_EQ(MainCounters().UseMinutes, 6) << "use is counted outside the hours";
  // The clock set back an hour between two ticks (another time zone): the
  // next tick is inside, nothing was held, and the next due one comes at
  // the stretch's own minute, for all the use counted.
  now.minute -= 60;
  minute(true);
  EXPECT_EQ(Popups(), 1u) << "the one dropped outside does not come now";
  minute(true);
  minute(true);
  ASSERT_EQ(Popups(), 2u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(9));

  // Held behind a game at 11:07, then the hours end (the clock jumps to the
  // evening): dropped; back inside, it does not come.
  busy_ = BusyReason::Hard;
  for (int i = 0; i < 3; ++i) minute(true);
  EXPECT_TRUE(form->ReminderHeld());
  now.minute = 18 * 60;
  minute(true);
  EXPECT_FALSE(form->ReminderHeld()) << "one still waiting when the hours end is dropped";
  busy_ = BusyReason::None;
  now.minute = 10 * 60;
  minute(true);
  EXPECT_EQ(Popups(), 2u);
  // A Saturday morning is outside too: Mon-Fri.
  now = {5, 10 * 60};
  minute(true);
  EXPECT_FALSE(form->InsideHoursNow());
  EXPECT_EQ(MainCounters().UseMinutes, 15);
  EXPECT_EQ(Popups(), 2u) << "due at 15 on a day off";
}

// After a reminder, another every RepeatRemind minutes of use until the
// break, the regular ones on their own minutes; a pause holds them.
TEST_F(MainFormTickTest, AReminderComesAgainUntilTheBreak) {
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=6\nRestTimeRemind=3\nRepeatRemind=4\n";
  TFmIdleZarep* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_EQ(form->UseMinutesToNextReminder(), 6);
  std::vector<int> shown;
  for (int use = 1; use <= 18; ++use) {
    const std::size_t before = Popups();
    Minute(form, true);
    ASSERT_LE(Popups(), before + 1) << "two popups at one tick";
    if (Popups() > before) shown.push_back(use);
  }
  EXPECT_EQ(shown, (std::vector<int>{6, 10, 12, 16, 18}));
  EXPECT_EQ(TFmRemindPop::AliveWindows().size(), 5u);
  EXPECT_EQ(form->UseMinutesToNextReminder(), 4);

  // A pause of 5 minutes holds the repeat due at 22; it comes once the
  // pause is over, at the tick that ends it.
  ASSERT_TRUE(form->RequestPause(5));
  const std::size_t confirmed = Popups();
  for (int i = 0; i < 4; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), confirmed) << "nothing while the pause holds";
  EXPECT_TRUE(form->ReminderHeld());
  Minute(form, true);
  ASSERT_EQ(Popups(), confirmed + 1);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(23));
  EXPECT_EQ(form->UseMinutesToNextReminder(), 1) << "the regular one at 24";
  // Shown at 24 as well: the repeats count from it, the next at 28.
  Minute(form, true);
  EXPECT_EQ(Popups(), confirmed + 2);
  EXPECT_EQ(form->UseMinutesToNextReminder(), 4);

  // A break ends the repeats: the new stretch waits for its first regular one.
  for (int i = 0; i < 3; ++i) Minute(form, false);
  ASSERT_EQ(MainCounters().UseMinutes, 0);
  const std::size_t afterBreak = Popups();
  for (int i = 0; i < 5; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), afterBreak);
  Minute(form, true);
  EXPECT_EQ(Popups(), afterBreak + 1);

  // With the reminders off, the repeats stop too.
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=0\nRestTimeRemind=3\nRepeatRemind=4\n";
  for (int i = 0; i < 8; ++i) Minute(form, true);
  EXPECT_EQ(Popups(), afterBreak + 1);
  EXPECT_EQ(form->UseMinutesToNextReminder(), -1);
}

// Real windows in front, and our own check of them.
class FullScreenCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { window_.reset(); }

  // A top-level window of ours, brought to the front; false when Wine did
  // not make it the foreground window in time.
  bool Front(DWORD style, RECT r, int show = SW_SHOW, const wchar_t* windowClass = L"STATIC") {
    window_.reset(::CreateWindowExW(0, windowClass, L"in front", style, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, nullptr, nullptr, nullptr, nullptr));
    if (!window_) return false;
    ::ShowWindow(window_.get(), show);
    ::SetForegroundWindow(window_.get());
    return WaitFor([&] { return ::GetForegroundWindow() == window_.get(); });
  }
  static bool WaitFor(const std::function<bool()>& done) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
      if (::GetTickCount() - start > 10000) return false;
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
      ::Sleep(10);
    }
    return true;
  }
  // Browsers, terminals and other custom-chrome programs draw their own
  // caption: their whole window is client area.
  static const wchar_t* CaptionInClientClass() {
    static const ATOM atom = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = CaptionInClientProc;
      windowClass.hInstance = ::GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"CaptionInClient";
      return ::RegisterClassW(&windowClass);
    }();
    return atom ? L"CaptionInClient" : nullptr;
  }
  static LRESULT CALLBACK CaptionInClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCALCSIZE && wParam) return 0;  // the proposed window rectangle stays the client area
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  static RECT WorkArea() {
    RECT r{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  }
  static RECT Monitor() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcMonitor;
  }

  ui::WindowHandle window_;
};

TEST_F(FullScreenCheckTest, ABorderlessWindowOverTheWholeMonitorKeepsThePersonBusy) {
  RECT m = Monitor();
  ASSERT_TRUE(Front(WS_POPUP, m));
  EXPECT_TRUE(idlezarep::ForegroundCoversItsMonitor());
  EXPECT_EQ(idlezarep::WhyBusy(), BusyReason::Soft);

  // Larger than the monitor still covers it.
  ASSERT_TRUE(Front(WS_POPUP, {m.left - 10, m.top - 10, m.right + 10, m.bottom + 10}));
  EXPECT_TRUE(idlezarep::ForegroundCoversItsMonitor());
}

TEST_F(FullScreenCheckTest, WindowsThatLeaveSomeOfTheMonitorFreeDoNot) {
  const RECT m = Monitor();
  const struct {
    const char* what;
    DWORD style;
    RECT rect;
    int show;
  } cases[] = {
      {"one pixel short at the right", WS_POPUP, {m.left, m.top, m.right - 1, m.bottom}, SW_SHOW},
      {"one pixel short at the top", WS_POPUP, {m.left, m.top + 1, m.right, m.bottom}, SW_SHOW},
      {"a small window", WS_POPUP, {100, 100, 400, 300}, SW_SHOW},
      {"a maximised window with a caption", WS_OVERLAPPEDWINDOW, {100, 100, 400, 300}, SW_SHOWMAXIMIZED},
      {"a captioned window over more than the monitor",
       WS_OVERLAPPEDWINDOW,
       {m.left - 8, m.top - 8, m.right + 8, m.bottom + 8},
       SW_SHOW},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Front(c.style, c.rect, c.show)) << c.what;
    EXPECT_FALSE(idlezarep::ForegroundCoversItsMonitor()) << c.what;
    EXPECT_EQ(idlezarep::WhyBusy(), BusyReason::None) << c.what;
  }
}

// Maximised on a monitor without a taskbar (the work area is the whole
// monitor), a program that draws its own caption has a client area over the
// whole monitor; it is still ordinary work, not full screen.
TEST_F(FullScreenCheckTest, AMaximisedWindowDrawingItsOwnCaptionDoesNot) {
  const RECT m = Monitor(), work = WorkArea();
  ASSERT_TRUE(::EqualRect(&work, &m)) << "the virtual desktop has no taskbar";
  ASSERT_NE(CaptionInClientClass(), nullptr);
  ASSERT_TRUE(Front(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300}, SW_SHOWMAXIMIZED, CaptionInClientClass()));
  ASSERT_TRUE(::IsZoomed(window_.get()));
  RECT client{};
  ::GetClientRect(window_.get(), &client);
  ::MapWindowPoints(window_.get(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  ASSERT_LE(client.left, m.left);
  ASSERT_GE(client.right, m.right) << "the client area covers the monitor, as the fault needs";
  EXPECT_FALSE(idlezarep::ForegroundCoversItsMonitor());
  EXPECT_EQ(idlezarep::WhyBusy(), BusyReason::None);

  // The same window restored and sized over the monitor is how programs go
  // full screen: that counts.
  ::ShowWindow(window_.get(), SW_RESTORE);
  ::SetWindowPos(window_.get(), nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top, SWP_NOZORDER);
  ASSERT_FALSE(::IsZoomed(window_.get()));
  EXPECT_TRUE(idlezarep::ForegroundCoversItsMonitor());
}

// A program named in [Quiet] Programs that owns the window in front holds
// a reminder as a soft reason, whatever the window's size; here the test's
// own window, named by this program's file name.
TEST_F(FullScreenCheckTest, AProgramNamedInQuietProgramsInFrontHoldsAReminder) {
  wchar_t path[MAX_PATH] = L"";
  ASSERT_GT(::GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
  const std::wstring full(path);
  const std::string self = ui::Narrow(full.substr(full.find_last_of(L"\\/") + 1));
  std::string upper = self;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  ASSERT_TRUE(Front(WS_OVERLAPPEDWINDOW, {100, 100, 400, 300}));
  ASSERT_FALSE(idlezarep::ForegroundCoversItsMonitor());
  const struct {
    std::string programs;
    bool holds;
  } cases[] = {
      {"", false},
      {"notepad.exe", false},
      {"notepad.exe; " + upper, true},
      {self.substr(0, self.size() - 4), true},  // without ".exe"
      {self + "x", false},
      {"C:\\Tools\\" + self, false},  // a path is no file name
  };
  for (const auto& c : cases) {
    idlezarep::SetQuietPrograms(c.programs);
    EXPECT_EQ(idlezarep::QuietProgramInFront(), c.holds) << c.programs;
    EXPECT_EQ(idlezarep::WhyBusy(), c.holds ? BusyReason::Soft : BusyReason::None) << c.programs;
    const idlezarep::ProgramInFront front = idlezarep::AskProgramInFront();
    EXPECT_EQ(front.executable, self);
    EXPECT_EQ(front.processId, ::GetCurrentProcessId());
    EXPECT_EQ(front.quiet, c.holds);
  }
  // Another program's window in front: the desktop.
  idlezarep::SetQuietPrograms(self);
  window_.reset();
  ::SetForegroundWindow(::GetDesktopWindow());
  ASSERT_TRUE(WaitFor([] { return ::GetForegroundWindow() == ::GetDesktopWindow(); }));
  EXPECT_FALSE(idlezarep::QuietProgramInFront());
  idlezarep::SetQuietPrograms("");
}

TEST_F(FullScreenCheckTest, TheDesktopInFrontIsNoFullScreenProgram) {
  ASSERT_TRUE(Front(WS_POPUP, Monitor()));
  window_.reset();
  // The desktop covers the monitor, but nothing runs in it.
  ::SetForegroundWindow(::GetDesktopWindow());
  ASSERT_TRUE(WaitFor([] { return ::GetForegroundWindow() == ::GetDesktopWindow(); }));
  EXPECT_FALSE(idlezarep::ForegroundCoversItsMonitor());
  EXPECT_EQ(idlezarep::WhyBusy(), BusyReason::None);
  // Under Wine the shell always accepts notifications.
  EXPECT_EQ(idlezarep::ShellBusyReason(), BusyReason::None);
}

HRESULT WINAPI ShellSaysBusy(QUERY_USER_NOTIFICATION_STATE* state) {
  *state = QUNS_BUSY;
  return S_OK;
}

// The shell's busy answer, as an overlay keeps it all day, holds a reminder
// back only while the program's own look finds a window over its monitor.
TEST_F(FullScreenCheckTest, TheShellsBusyAnswerCountsOnlyWhileAWindowCoversItsMonitor) {
  const RECT m = Monitor();
  const struct {
    const char* what;
    DWORD style;
    RECT rect;
    int show;
    BusyReason reason;
  } cases[] = {
      {"a small window", WS_POPUP, {100, 100, 400, 300}, SW_SHOW, BusyReason::None},
      {"a borderless window over the monitor", WS_POPUP, m, SW_SHOW, BusyReason::Soft},
      {"a maximised window", WS_OVERLAPPEDWINDOW, {100, 100, 400, 300}, SW_SHOWMAXIMIZED, BusyReason::None},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Front(c.style, c.rect, c.show)) << c.what;
    EXPECT_EQ(idlezarep::ShellBusyReason(ShellSaysBusy), c.reason) << c.what;
  }
}

}  // namespace

namespace {

using wintest::PumpUntil;

// Stands in for the camera's monitor on the worker: notes the thread and
// its apartment, and answers once the test lets it.
class HeldCamera {
 public:
  HeldCamera() : release_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~HeldCamera() {
    Release();
    idlezarep::SetCameraAnswerHook(nullptr);
  }
  HeldCamera(const HeldCamera&) = delete;
  HeldCamera& operator=(const HeldCamera&) = delete;
  void Answer(idlezarep::DeviceUse answer) {
    ::ResetEvent(release_.get());
    idlezarep::SetCameraAnswerHook([this, answer] {
      thread_ = ::GetCurrentThreadId();
      APTTYPE type{};
      APTTYPEQUALIFIER qualifier{};
      multithreaded_ = SUCCEEDED(::CoGetApartmentType(&type, &qualifier)) && type == APTTYPE_MTA;
      ::WaitForSingleObject(release_.get(), 10000);
      return answer;
    });
  }
  void Release() { ::SetEvent(release_.get()); }
  DWORD Thread() const { return thread_; }
  bool Multithreaded() const { return multithreaded_; }

 private:
  ui::KernelHandle release_;
  std::atomic<DWORD> thread_{0};
  std::atomic<bool> multithreaded_{false};
};

}  // namespace

// The camera's answer comes on a worker: the tick returns without it, and
// the due reminder is decided when it comes.
TEST_F(MainFormTickTest, TheCameraIsAskedOnAWorkerAndTheDecisionWaitsForItsAnswer) {
  idlezarep::SetBusyHook(nullptr);
  HeldCamera camera;
  camera.Answer(idlezarep::DeviceUse::InUse);
  TFmIdleZarep* form = CreateForm("2", "5");
  Minute(form, true);
  Minute(form, true);  // due: returns while the camera is still being asked
  EXPECT_EQ(Popups(), 0u);
  EXPECT_FALSE(form->ReminderHeld()) << "decided before the camera answered";
  ASSERT_TRUE(PumpUntil([&] { return camera.Thread() != 0; }, 5000));
  EXPECT_NE(camera.Thread(), ::GetCurrentThreadId());
  EXPECT_TRUE(camera.Multithreaded());
  camera.Release();
  ASSERT_TRUE(PumpUntil([&] { return form->ReminderHeld(); }, 5000)) << "the camera's \"in use\" was not heard";
  EXPECT_EQ(Popups(), 0u);

  // Free at the next tick with input: the held reminder comes out.
  camera.Answer(idlezarep::DeviceUse::Free);
  camera.Release();
  Minute(form, true);
  ASSERT_TRUE(PumpUntil([] { return Popups() == 1u; }, 5000));
  EXPECT_FALSE(form->ReminderHeld());
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(3));
}

// No answer in time counts as "unknown": no call, as far as anything can
// tell; the answer that comes later changes nothing.
TEST_F(MainFormTickTest, ACameraThatDoesNotAnswerInTimeCountsAsUnknown) {
  idlezarep::SetBusyHook(nullptr);
  HeldCamera camera;
  camera.Answer(idlezarep::DeviceUse::InUse);
  TFmIdleZarep* form = CreateForm("1", "5");
  const DWORD asked = ::GetTickCount();
  Minute(form, true);
  EXPECT_EQ(Popups(), 0u);
  ASSERT_TRUE(PumpUntil([] { return Popups() == 1u; }, idlezarep::CameraQuestion::kTimeOutMs + 5000));
  EXPECT_GE(::GetTickCount() - asked, idlezarep::CameraQuestion::kTimeOutMs - 100);
  camera.Release();
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(Popups(), 1u);
  EXPECT_FALSE(form->ReminderHeld());
}

namespace {

// A camera monitor that blocks on the worker until the test lets it answer.
// Its state is shared with the worker, which may outlive the test.
class BlockingCamera {
 public:
  explicit BlockingCamera(idlezarep::DeviceUse answer) : state_(std::make_shared<State>()) {
    state_->answer = answer;
    idlezarep::SetCameraAnswerHook([state = state_] {
      HANDLE self = nullptr;
      ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, SYNCHRONIZE, FALSE,
                        0);
      state->worker.store(self);
      ++state->asked;
      ::WaitForSingleObject(state->release.get(), 30000);
      return state->answer.load();
    });
  }
  ~BlockingCamera() {
    ::SetEvent(state_->release.get());
    idlezarep::SetCameraAnswerHook(nullptr);
  }
  BlockingCamera(const BlockingCamera&) = delete;
  BlockingCamera& operator=(const BlockingCamera&) = delete;

  int Asked() const { return state_->asked; }
  // Waits, without looking at this thread's messages, until the worker has
  // asked `n` times in all.
  bool WaitAsked(int n) const {
    for (int i = 0; i < 1000 && state_->asked < n; ++i) ::Sleep(10);
    return state_->asked == n;
  }
  // Lets the worker answer and waits until it has ended, then handles this
  // thread's messages: its answer, posted, comes before the question's
  // time-out, a timer, however long the test took.
  bool Answer() {
    const bool ended = Finish();
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    return ended;
  }
  // Lets the worker answer and waits until it has ended, without handling
  // this thread's messages: its answer is on its way, not yet taken. The
  // next worker blocks again.
  bool Finish() {
    ::SetEvent(state_->release.get());
    HANDLE worker = state_->worker.exchange(nullptr);
    if (!worker) return false;
    const bool ended = ::WaitForSingleObject(worker, 10000) == WAIT_OBJECT_0;
    ::CloseHandle(worker);
    ::ResetEvent(state_->release.get());
    return ended;
  }

 private:
  struct State {
    ui::KernelHandle release{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<HANDLE> worker{nullptr};
    std::atomic<int> asked{0};
    std::atomic<idlezarep::DeviceUse> answer{idlezarep::DeviceUse::Unknown};
  };
  std::shared_ptr<State> state_;
};

}  // namespace

// The camera is asked at the due tick just before the lid closes, and its
// answer comes after waking: before the wake tick (posted messages come
// before overdue timers) or after it. Only an answer that comes before
// anything else happened decides, for the minutes of its own tick.
TEST_F(MainFormTickTest, ALateCameraAnswerDecidesNothing) {
  idlezarep::SetBusyHook(nullptr);
  wintest::ResetStandInSession();
  idlezarep::SetSessionServiceHook(wintest::StandInSessionService());
  enum Between { Nothing, DisplayOff, Locked };
  const struct {
    const char* what;
    idlezarep::DeviceUse answer;
    Between between;  // before the answer
    bool afterWakeTick;
    std::size_t popups;
  } cases[] = {
      {"free, after the wake tick: nothing", idlezarep::DeviceUse::Free, Nothing, true, 0},
      {"free, before the wake tick: shown", idlezarep::DeviceUse::Free, Nothing, false, 1},
      {"a call, before the wake tick: held, and the break drops it", idlezarep::DeviceUse::InUse, Nothing, false, 0},
      {"free, after the display went off: nothing", idlezarep::DeviceUse::Free, DisplayOff, false, 0},
      {"free, after the session was locked: nothing", idlezarep::DeviceUse::Free, Locked, false, 0},
  };
  TFmIdleZarep* form = CreateForm("60", "5");
  for (const auto& c : cases) {
    MainCounters() = {};
    const std::size_t popups = Popups();
    BlockingCamera camera(c.answer);
    for (int i = 0; i < 60; ++i) Minute(form, true);
    ASSERT_TRUE(camera.WaitAsked(1)) << c.what << ": the due tick asks the camera";
    // Asleep for half an hour; the key that wakes the machine, the overdue tick.
    const auto wake = [&] {
      Sleep(30 * kMinute);
      Work(20000);
      Press(form);
      form->tmrIdleTimer(*form);
    };
    if (c.afterWakeTick) wake();
    if (c.between == DisplayOff) SendDisplaySetting(form, idlezarep::kSessionDisplayStatus, 0);
    if (c.between == Locked) ChangeSession(form, WTS_SESSION_LOCK);
    ASSERT_TRUE(camera.Answer()) << c.what;
    EXPECT_EQ(Popups(), popups + c.popups) << c.what;
    if (c.popups > 0) {
      EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(60)) << c.what;
    }
    if (c.between == DisplayOff) SendDisplaySetting(form, idlezarep::kSessionDisplayStatus, 1);
    if (c.between == Locked) ChangeSession(form, WTS_SESSION_UNLOCK);
    if (!c.afterWakeTick) wake();
    EXPECT_EQ(MainCounters().UseMinutes, 1) << c.what << ": the sleep was a break";
    EXPECT_FALSE(form->ReminderHeld()) << c.what;
    Minute(form, true);
    EXPECT_EQ(Popups(), popups + c.popups) << c.what;
  }
}

// A due tick's answer that stays out is not shared by the next tick's
// question: with a reminder due at every minute of use, the due tick before
// a sleep and the wake tick make one popup, the wake tick's.
TEST_F(MainFormTickTest, TheWakeTickDoesNotShareTheQuestionAskedBeforeTheSleep) {
  idlezarep::SetBusyHook(nullptr);
  BlockingCamera camera(idlezarep::DeviceUse::Free);
  TFmIdleZarep* form = CreateForm("1", "5");
  Minute(form, true);
  ASSERT_TRUE(camera.WaitAsked(1));
  EXPECT_EQ(Popups(), 0u);
  Sleep(30 * kMinute);
  Work(20000);
  Press(form);
  form->tmrIdleTimer(*form);  // the worker is still out: the camera is unknown, and the tick decides at once
  ASSERT_EQ(Popups(), 1u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(1));
  ASSERT_TRUE(camera.Answer());
  EXPECT_EQ(Popups(), 1u) << "the answer asked before the sleep showed a second popup";
  EXPECT_EQ(camera.Asked(), 1);
}

// The due tick's worker has answered before the lid closed, but its answer
// is still among the posted messages when the wake tick asks again: that
// answer (ended as unknown by the new question) belongs to the tick before
// the sleep and decides nothing; the wake tick's own answer decides, for
// the wake tick's minutes.
TEST_F(MainFormTickTest, AnAnswerOnItsWayWhenTheWakeTickAsksDecidesNothing) {
  idlezarep::SetBusyHook(nullptr);
  BlockingCamera camera(idlezarep::DeviceUse::Free);
  TFmIdleZarep* form = CreateForm("1", "5");
  Minute(form, true);
  ASSERT_TRUE(camera.WaitAsked(1));
  ASSERT_TRUE(camera.Answer());
  ASSERT_EQ(Popups(), 1u);
  Minute(form, true);  // due with two minutes of use: asked, answered, not yet taken
  ASSERT_TRUE(camera.WaitAsked(2));
  ASSERT_TRUE(camera.Finish());
  Sleep(30 * kMinute);
  Work(20000);
  Press(form);
  form->tmrIdleTimer(*form);  // the wake tick: a new stretch of one minute, due, asked
  EXPECT_EQ(Popups(), 1u) << "the answer asked before the sleep decided the wake tick";
  ASSERT_TRUE(camera.WaitAsked(3)) << "the wake tick has a worker of its own";
  ASSERT_TRUE(camera.Answer());
  ASSERT_EQ(Popups(), 2u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(1));
  EXPECT_FALSE(form->ReminderHeld());
}

// A camera monitor stuck inside Media Foundation: at most one worker is out;
// the ticks meanwhile take "unknown" and decide at once.
TEST_F(MainFormTickTest, AtMostOneCameraWorkerIsOut) {
  idlezarep::SetBusyHook(nullptr);
  BlockingCamera camera(idlezarep::DeviceUse::InUse);
  TFmIdleZarep* form = CreateForm("2", "5");
  Minute(form, true);
  Minute(form, true);  // due: the worker is out and stays
  ASSERT_TRUE(camera.WaitAsked(1));
  EXPECT_EQ(Popups(), 0u);
  Minute(form, true);  // the reminder waits, as for a hard reason: asked again, "unknown" at once
  EXPECT_EQ(Popups(), 1u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(3));
  Minute(form, true);  // due again
  EXPECT_EQ(Popups(), 2u);
  ::Sleep(300);
  EXPECT_EQ(camera.Asked(), 1) << "a second worker was started beside the stuck one";

  // Once it has ended, the next question has a worker of its own.
  ASSERT_TRUE(camera.Answer());
  EXPECT_EQ(Popups(), 2u) << "the stuck worker's late \"in use\" decided something";
  Minute(form, true);
  Minute(form, true);
  EXPECT_TRUE(camera.WaitAsked(2));
  EXPECT_EQ(Popups(), 2u);
  // The form goes with that worker still out: nothing waits for it, and its
  // answer later reaches no window.
  ui::Application::Instance().DestroyForms();
  EXPECT_TRUE(camera.Answer());
}

// Settings with programs that never count: read at start-up.
TEST_F(MainFormTickTest, TheProgramsThatNeverCountAreReadAtStartUp) {
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=60\n[Calls]\nIgnore = VoiceMeeter.exe; audiorelay\n";
  ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_EQ(idlezarep::IgnoredCallPrograms().Names(), (std::vector<std::string>{"voicemeeter.exe", "audiorelay"}));
  ui::Application::Instance().DestroyForms();
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=60\n";
  ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_TRUE(idlezarep::IgnoredCallPrograms().Names().empty()) << "a missing section ignores nothing";
}

// The settings file rewritten while the form runs: from the next tick on,
// every setting is as if read at start, and the stretch's minutes stay. An
// unchanged file is not read again; a policy applied is, at the next tick.
TEST_F(MainFormTickTest, ASettingsFileRewrittenWhileRunningAppliesAtTheNextTick) {
  testing_policy::Scope policies;
  TFmIdleZarep* form = CreateForm("5", "5");
  for (int i = 0; i < 3; ++i) Minute(form, true);
  ASSERT_EQ(MainCounters().UseMinutes, 3);

  // Saved between two ticks (another size than before: no clock's
  // resolution can hide the change).
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=4\nRestTimeRemind=2\n[Calls]\nIgnore=voicemod.exe\n"
                                   "[Popup]\nMonitor=Active\n";
  EXPECT_EQ(form->WorkMinutes(), 5) << "nothing changes between ticks";
  Minute(form, true);
  EXPECT_EQ(form->WorkMinutes(), 4);
  EXPECT_EQ(form->RestMinutes(), 2);
  EXPECT_EQ(MainCounters().UseMinutes, 4) << "the stretch goes on";
  ASSERT_EQ(Popups(), 1u) << "the fourth minute of use is due with the new setting, at this very tick";
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(4));
  EXPECT_EQ(idlezarep::IgnoredCallPrograms().Names(), std::vector<std::string>{"voicemod.exe"});
  EXPECT_EQ(form->msnp->MonitorChoice(), idlezarep::PopupMonitor::Active);

  // A policy written now is not seen while the file stays as it is...
  ASSERT_TRUE(testing_policy::WriteDword(false, L"WorkTimeRemind", 7));
  Minute(form, true);
  EXPECT_EQ(form->WorkMinutes(), 4) << "an unchanged file is not read again";
  // ...until Windows says a policy was applied, as it tells every top-level
  // window; the next tick reads everything again.
  DWORD_PTR answer = 0;
  ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"), SMTO_ABORTIFHUNG,
                        2000, &answer);
  EXPECT_EQ(form->WorkMinutes(), 4) << "read at the tick, not at the message";
  Minute(form, true);
  EXPECT_EQ(form->WorkMinutes(), 7);
  EXPECT_EQ(form->RestMinutes(), 2) << "the file's, where no policy says otherwise";
  testing_policy::Remove(false);

  // The file removed: the defaults, as at start.
  ASSERT_TRUE(::DeleteFileA(SettingsPath().c_str()));
  Minute(form, true);
  EXPECT_EQ(form->WorkMinutes(), 60);
  EXPECT_EQ(form->RestMinutes(), 5);
  EXPECT_TRUE(idlezarep::IgnoredCallPrograms().Names().empty());
  EXPECT_EQ(form->msnp->MonitorChoice(), idlezarep::PopupMonitor::Primary);
  EXPECT_EQ(MainCounters().UseMinutes, 7);
  EXPECT_EQ(Popups(), 1u);
}

// The reminders speak the setting's language from the next tick after it is
// saved: the title, the text with its duration, the popup's face and
// direction, and the confirmations of a pause and its end; without the
// key, the original words again.
TEST_F(MainFormTickTest, TheRemindersSpeakTheLanguageOfTheSettings) {
  using idlezarep::Language;
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=2\nRestTimeRemind=5\n[Popup]\nLanguage=ru-RU\n";
  TFmIdleZarep* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_EQ(form->TextLanguage(), Language::Ru);
  EXPECT_EQ(form->msnp->TextLanguage(), Language::Ru);
  for (int i = 0; i < 2; ++i) Minute(form, true);
  ASSERT_EQ(Popups(), 1u);
  const TFmRemindPop* russian = TFmRemindPop::AliveWindows().back();
  EXPECT_EQ(russian->lblTitle->Caption(), "Напоминание о здоровье");
  EXPECT_EQ(russian->lblTxt->Caption(), idlezarep::ReminderTextIn(Language::Ru, 2));
  EXPECT_EQ(russian->lblTxt->Caption().rfind("2 минуты за компьютером", 0), 0u) << russian->lblTxt->Caption();
  EXPECT_EQ(russian->lblTxt->Font().Name(), "Segoe UI");

  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=2\nRestTimeRemind=5\n[Popup]\nLanguage=ar\n";
  for (int i = 0; i < 2; ++i) Minute(form, true);
  ASSERT_EQ(Popups(), 2u);
  const TFmRemindPop* arabic = TFmRemindPop::AliveWindows().back();
  EXPECT_EQ(arabic->lblTxt->Caption(), idlezarep::ReminderTextIn(Language::Ar, 4));
  EXPECT_TRUE(arabic->lblTxt->RightToLeft());
  EXPECT_TRUE(arabic->lblTitle->RightToLeft());
  EXPECT_FALSE(russian->lblTxt->RightToLeft()) << "a popup keeps the language it was made with";
  EXPECT_EQ(form->TakeRequest({idlezarep::RequestKind::Resume}), idlezarep::kTaken);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), "استُؤنفت التذكيرات");

  ASSERT_TRUE(::DeleteFileA(SettingsPath().c_str()));
  Minute(form, true);
  EXPECT_EQ(form->TextLanguage(), Language::ZhHans);
  EXPECT_EQ(form->TakeRequest({idlezarep::RequestKind::Pause, 30}), idlezarep::kTaken);
  const std::string paused = TFmRemindPop::AliveWindows().back()->lblTxt->Caption();
  EXPECT_EQ(paused.rfind("提醒已暂停，", 0), 0u) << paused;
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTitle->Caption(), "健康提示");
  EXPECT_FALSE(TFmRemindPop::AliveWindows().back()->lblTxt->RightToLeft());
}
