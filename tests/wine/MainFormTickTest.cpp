// The main form's minute tick with the system's answers put in through
// their seams: the clocks (time asleep, time without input) and whether the
// person may be disturbed. The clocks as the system gives them, and our own
// full-screen check against real windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "DoNotDisturb.h"
#include "InjectedInput.h"
#include "LastInput.h"
#include "Main.h"
#include "Registration.h"
#include "SystemClocks.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "popup/FmRemindPop.h"
#include "popup/RemindPopup.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/MessageBox.h"

namespace {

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
    idlezarep::SetMayDisturbHook([this] { return mayDisturb_; });
    MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    idlezarep::SetClockHook(nullptr);
    idlezarep::SetMayDisturbHook(nullptr);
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
  bool mayDisturb_ = true;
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
  TFmIdleZarep* form = CreateForm("1", "5");
  mayDisturb_ = false;
  Minute(form, true);
  Minute(form, true);
  EXPECT_EQ(Popups(), 0u);
  EXPECT_TRUE(form->ReminderHeld());
  EXPECT_EQ(MainCounters().UseMinutes, 2) << "held or not, the minutes count";

  // Free again at a tick without input: one popup, for the use so far.
  mayDisturb_ = true;
  Minute(form, false);
  ASSERT_EQ(Popups(), 1u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(2));
  EXPECT_FALSE(form->ReminderHeld());
  Minute(form, false);
  EXPECT_EQ(Popups(), 1u) << "shown once";

  // A popup on screen stays when the person becomes busy.
  mayDisturb_ = false;
  Minute(form, true);
  EXPECT_EQ(Popups(), 1u);
  EXPECT_TRUE(::IsWindowVisible(TFmRemindPop::AliveWindows().back()->Handle()));

  // Held, then the stretch ends (5 idle minutes) before the person is free:
  // the reminder is dropped, a break has been had.
  for (int i = 0; i < 4; ++i) Minute(form, false);
  EXPECT_TRUE(form->ReminderHeld());
  mayDisturb_ = true;
  Minute(form, false);
  EXPECT_EQ(MainCounters().UseMinutes, 0);
  EXPECT_FALSE(form->ReminderHeld());
  EXPECT_EQ(Popups(), 1u);
  Minute(form, false);
  EXPECT_EQ(Popups(), 1u);

  // The next stretch reminds as usual.
  Minute(form, true);
  EXPECT_EQ(Popups(), 2u);
  EXPECT_EQ(TFmRemindPop::AliveWindows().back()->lblTxt->Caption(), idlezarep::ReminderText(1));
}

TEST_F(MainFormTickTest, TheSystemIsNotAskedWhenNothingIsDue) {
  int asked = 0;
  idlezarep::SetMayDisturbHook([&] {
    ++asked;
    return true;
  });
  TFmIdleZarep* form = CreateForm("60", "5");
  for (int i = 0; i < 59; ++i) Minute(form, true);
  EXPECT_EQ(asked, 0);
  Minute(form, true);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Popups(), 1u);
}

// The clocks as the system gives them: each reading from its own clock, and
// the last input time on the tick count's scale.
TEST(SystemClocksTest, EachReadingComesFromItsOwnClock) {
  idlezarep::SetClockHook(nullptr);
  hooktest::PressKey(VK_SHIFT, true);
  hooktest::PressKey(VK_SHIFT, false);
  ::Sleep(50);
  const auto unbiasedMs = [] {
    ULONGLONG time = 0;
    ::QueryUnbiasedInterruptTime(&time);
    return time / 10000;
  };
  const std::uint64_t tickBefore = ::GetTickCount64(), awakeBefore = unbiasedMs();
  const ClockReading now = idlezarep::ReadClocks();
  const std::uint64_t tickAfter = ::GetTickCount64(), awakeAfter = unbiasedMs();
  LASTINPUTINFO input{sizeof input, 0};
  ASSERT_TRUE(::GetLastInputInfo(&input));

  // The two clocks differ here by far more than the time these reads take,
  // so a reading taken from the wrong clock falls outside its bounds.
  ASSERT_GT(tickBefore > awakeAfter ? tickBefore - awakeAfter : awakeBefore - tickAfter, 1000u);
  EXPECT_GE(now.sinceStartMs, tickBefore);
  EXPECT_LE(now.sinceStartMs, tickAfter);
  EXPECT_GE(now.awakeMs, awakeBefore);
  EXPECT_LE(now.awakeMs, awakeAfter);
  EXPECT_TRUE(now.lastInputKnown);
  EXPECT_EQ(now.lastInputMs, input.dwTime);
  EXPECT_GE(idlezarep::LastInputAge(now), 50u);
  EXPECT_LT(idlezarep::LastInputAge(now), 5000u) << "the last input is not on the tick count's scale";
}

// Real windows in front, and our own check of them.
class FullScreenCheckTest : public ::testing::Test {
 protected:
  void TearDown() override { window_.reset(); }

  // A top-level window of ours, brought to the front; false when Wine did
  // not make it the foreground window in time.
  bool Front(DWORD style, RECT r, int show = SW_SHOW) {
    window_.reset(::CreateWindowExW(0, L"STATIC", L"in front", style, r.left, r.top, r.right - r.left,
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
  EXPECT_FALSE(idlezarep::MayDisturb());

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
      {"a captioned window over more than the monitor", WS_OVERLAPPEDWINDOW,
       {m.left - 8, m.top - 8, m.right + 8, m.bottom + 8}, SW_SHOW},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Front(c.style, c.rect, c.show)) << c.what;
    EXPECT_FALSE(idlezarep::ForegroundCoversItsMonitor()) << c.what;
    EXPECT_TRUE(idlezarep::MayDisturb()) << c.what;
  }
}

TEST_F(FullScreenCheckTest, TheDesktopInFrontIsNoFullScreenProgram) {
  ASSERT_TRUE(Front(WS_POPUP, Monitor()));
  window_.reset();
  // The desktop covers the monitor, but nothing runs in it.
  ::SetForegroundWindow(::GetDesktopWindow());
  ASSERT_TRUE(WaitFor([] { return ::GetForegroundWindow() == ::GetDesktopWindow(); }));
  EXPECT_FALSE(idlezarep::ForegroundCoversItsMonitor());
  EXPECT_TRUE(idlezarep::MayDisturb());
  // Under Wine the shell always accepts notifications.
  EXPECT_FALSE(idlezarep::ShellSaysBusy());
}

}  // namespace
