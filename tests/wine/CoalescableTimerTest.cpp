// Timers that Windows may fold into its other wake-ups, under Wine: armed
// through SetCoalescableTimer with their tolerance where Windows has it, and
// through SetTimer where it does not (Windows 7), which the seam stands in.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Main.h"
#include "Registration.h"
#include "ui/Application.h"
#include "ui/CoalescableTimer.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

namespace {

struct ArmCall {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  bool hasProc;
  ULONG tolerance;
};

std::vector<ArmCall>& Calls() {
  static std::vector<ArmCall> calls;
  return calls;
}

// Notes the call and arms a real timer without tolerance, as Windows would
// with a tolerance Wine has no use for.
UINT_PTR WINAPI RecordingSetCoalescableTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc, ULONG tolerance) {
  Calls().push_back({window, id, elapse, proc != nullptr, tolerance});
  return ::SetTimer(window, id, elapse, proc);
}

class Owner : public ui::Component {
 public:
  Owner() : ui::Component(nullptr), timer(new ui::Timer(this)) {}
  ui::Timer* timer;
};

// Handles messages until `ticks` reaches `want` or 10 s have passed.
void PumpTicks(const int& ticks, int want) {
  const DWORD start = ::GetTickCount();
  MSG msg;
  while (ticks < want && ::GetTickCount() - start < 10000) {
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    else ::Sleep(1);
  }
}

class CoalescableTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    found_ = ui::CoalescableTimerEntry();
    Calls().clear();
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    ui::SetMessageBoxHook(nullptr);
    ui::CoalescableTimerEntry() = found_;
  }
  ui::SetCoalescableTimerProc found_ = nullptr;
};

TEST_F(CoalescableTimerTest, ATolerancePassesToSetCoalescableTimerAndNoneToSetTimer) {
  ui::CoalescableTimerEntry() = &RecordingSetCoalescableTimer;
  Owner owner;
  ui::Timer& t = *owner.timer;
  t.SetInterval(60000);
  t.SetOnTimer([](ui::Component&) {});
  EXPECT_TRUE(t.Running());
  EXPECT_TRUE(Calls().empty());  // no tolerance: SetTimer

  t.SetTolerance(1000);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].window, nullptr);
  EXPECT_EQ(Calls()[0].id, 0u);
  EXPECT_EQ(Calls()[0].elapse, 60000u);
  EXPECT_TRUE(Calls()[0].hasProc);
  EXPECT_EQ(Calls()[0].tolerance, 1000u);
  EXPECT_TRUE(t.Running());

  t.SetTolerance(1000);  // the same again arms nothing anew
  EXPECT_EQ(Calls().size(), 1u);
  t.SetInterval(30000);  // a new interval keeps the tolerance
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].elapse, 30000u);
  EXPECT_EQ(Calls()[1].tolerance, 1000u);
  t.SetTolerance(0);
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_TRUE(t.Running());
}

// With user32's own (what this Wine has) and with none at all, a timer with
// a tolerance ticks, and stops when disabled.
TEST_F(CoalescableTimerTest, TicksWithOrWithoutSetCoalescableTimer) {
  const struct {
    const char* name;
    ui::SetCoalescableTimerProc entry;
  } cases[] = {
      {"user32's", found_},
      {"none, as on Windows 7", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::CoalescableTimerEntry() = c.entry;
    Owner owner;
    int ticks = 0;
    owner.timer->SetInterval(20);
    owner.timer->SetTolerance(100);
    owner.timer->SetOnTimer([&](ui::Component&) { ++ticks; });
    ASSERT_TRUE(owner.timer->Running());
    PumpTicks(ticks, 3);
    EXPECT_GE(ticks, 3);
    owner.timer->SetEnabled(false);
    EXPECT_FALSE(owner.timer->Running());
  }
}

// The main form's minute tick: a second's tolerance where Windows has
// SetCoalescableTimer, a plain SetTimer where it does not.
TEST_F(CoalescableTimerTest, MinuteTickMayComeASecondLate) {
  idlezarep::RegisterProgramClasses();
  ui::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
  const struct {
    const char* name;
    ui::SetCoalescableTimerProc entry;
    bool recorded;
  } cases[] = {
      {"SetCoalescableTimer", &RecordingSetCoalescableTimer, true},
      {"none, as on Windows 7", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::CoalescableTimerEntry() = c.entry;
    Calls().clear();
    auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
    ASSERT_NE(form->tmrIdle, nullptr);
    EXPECT_TRUE(form->tmrIdle->Running());
    EXPECT_EQ(form->tmrIdle->Tolerance(), 1000u);
    if (c.recorded) {
      ASSERT_EQ(Calls().size(), 1u);
      EXPECT_EQ(Calls()[0].elapse, 60000u);
      EXPECT_EQ(Calls()[0].tolerance, 1000u);
    } else {
      EXPECT_TRUE(Calls().empty());
    }
    ui::Application::Instance().DestroyForms();
  }
}

}  // namespace
