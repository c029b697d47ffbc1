// The main form's watch over its hooks, with the real clocks, real input
// (SendInput sets the session's last input time as a person's input does)
// and the test build of our libraries under the shipped names: its export
// DropHookForTest takes a hook away as Windows does, without a word.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "HookTestSupport.h"
#include "InjectedInput.h"
#include "Main.h"
#include "Registration.h"
#include "common/PublicFunc.h"
#include "hooks/HookContract.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/MessageBox.h"

namespace {

using hooktest::PumpUntil;
using idlezarep::MainCounters;
using idlezarep::TFmIdleZarep;

// How long input that no hook reports is given to show a notification that
// should not come: well past the slack the tick allows a notification in
// flight.
constexpr DWORD kSettleMs = 700;
// The limit for what must come (a notification, an input stamp): generous,
// since the 32-bit form may run emulated and several times slower.
constexpr DWORD kArrivalLimitMs = 10000;

DWORD LastInputTime() {
  LASTINPUTINFO info{sizeof info, 0};
  return ::GetLastInputInfo(&info) ? info.dwTime : 0;
}

void PumpFor(DWORD ms) {
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < ms) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

class MainFormWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([this](const std::string& text, const std::string&, unsigned) {
      boxes_ += text + "\n";
      return IDOK;
    });
    MainCounters() = {};
    std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=60\nRestTimeRemind=5\n";
    form_ = ui::Application::Instance().CreateForm<TFmIdleZarep>();
    ASSERT_TRUE(form_->MouseHook()->Active() && form_->KeyboardHook()->Active()) << boxes_;
    PumpFor(kSettleMs);
    Tick();  // what came before the test is none of its business
    MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    EXPECT_EQ(boxes_, "");
  }
  static std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
  // The tick, and a pause: input stamped in the tick's own millisecond
  // belongs to the minute before it.
  void Tick() {
    form_->tmrIdleTimer(*form_);
    PumpFor(50);
  }
  static bool DropHook(const char* library) {
    const auto drop = reinterpret_cast<BOOL(__stdcall*)()>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA(library), "DropHookForTest")));
    return drop && drop() != 0;
  }
  // Input a hook reports: its notification arrives.
  bool Notified() {
    return PumpUntil([this] { return form_->Activity(); }, kArrivalLimitMs);
  }
  // Input no hook reports (sent after reading `before` from LastInputTime):
  // the session stamps it, and no notification follows while the slack passes.
  void SettleUnreported(DWORD before) {
    EXPECT_TRUE(PumpUntil([before] { return LastInputTime() != before; }, kArrivalLimitMs))
        << "the input was never stamped";
    PumpFor(kSettleMs);
  }
  HWND MouseWindow() const { return form_->MouseHook()->Window(); }
  HWND KeyboardWindow() const { return form_->KeyboardHook()->Window(); }

  TFmIdleZarep* form_ = nullptr;
  std::string boxes_;
};

TEST_F(MainFormWatchTest, AMinuteADroppedHookMissedCountsAndTheHookComesBack) {
  hooktest::MoveMouseTo(100, 100);
  ASSERT_TRUE(Notified());
  Tick();
  ASSERT_EQ(MainCounters().UseMinutes, 1);
  const HWND mouseWindow = MouseWindow(), keyboardWindow = KeyboardWindow();

  ASSERT_TRUE(DropHook("IdleMouse.dll"));
  const DWORD before = LastInputTime();
  hooktest::MoveMouseTo(200, 150);
  SettleUnreported(before);
  EXPECT_FALSE(form_->Activity()) << "the hook is gone: no notification";
  Tick();
  EXPECT_EQ(MainCounters().UseMinutes, 2) << "the minute counts all the same";
  EXPECT_EQ(MainCounters().IdleMinutes, 0);
  EXPECT_TRUE(form_->MouseHook()->Active() && form_->KeyboardHook()->Active());
  EXPECT_NE(MouseWindow(), mouseWindow) << "the mouse client was not restarted";
  EXPECT_NE(KeyboardWindow(), keyboardWindow) << "the keyboard client heard nothing either";

  hooktest::MoveMouseTo(300, 200);
  EXPECT_TRUE(Notified()) << "the next minute's input does not arrive as a notification";
  Tick();
  EXPECT_EQ(MainCounters().UseMinutes, 3);
}

// The dropped hook's library fails to come back once: its client holds
// nothing, the missed minutes go on counting, and the next restart on the
// back-off (one missed minute let pass) brings the family back.
TEST_F(MainFormWatchTest, AFamilyThatFailsToComeBackIsTriedAgainOnTheBackOff) {
  ASSERT_TRUE(DropHook("IdleMouse.dll"));
  ASSERT_TRUE(::SetEnvironmentVariableW(L"IdleZarepMouseEnableFails", L"1"));
  const auto missedMinute = [this](int x) {
    const DWORD before = LastInputTime();
    hooktest::MoveMouseTo(x, 120);
    SettleUnreported(before);
    EXPECT_FALSE(form_->Activity()) << "at x " << x;
    Tick();
  };
  missedMinute(200);
  ::SetEnvironmentVariableW(L"IdleZarepMouseEnableFails", nullptr);
  EXPECT_EQ(MainCounters().UseMinutes, 1);
  EXPECT_FALSE(form_->MouseHook()->Active()) << "the restart was to fail";
  EXPECT_EQ(MouseWindow(), nullptr);
  EXPECT_EQ(::GetModuleHandleA("IdleMouse.dll"), nullptr) << "the failed start left its library loaded";
  EXPECT_TRUE(form_->KeyboardHook()->Active());

  missedMinute(250);
  EXPECT_EQ(MainCounters().UseMinutes, 2) << "a family down: its input still counts";
  EXPECT_FALSE(form_->MouseHook()->Active()) << "restarted before the back-off";

  missedMinute(300);
  EXPECT_EQ(MainCounters().UseMinutes, 3);
  EXPECT_TRUE(form_->MouseHook()->Active()) << "the family did not come back";

  hooktest::MoveMouseTo(350, 200);
  EXPECT_TRUE(Notified()) << "the mouse hook does not report again";
  Tick();
  EXPECT_EQ(MainCounters().UseMinutes, 4);
}

TEST_F(MainFormWatchTest, KeyboardOnlyInputBringsNoRestartAndNothingMadeUp) {
  ui::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, idlezarep::MouseMappingName));
  ui::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
  ASSERT_TRUE(view);
  const auto& mouseBlock = *static_cast<const volatile idlezarep::MouseBlock*>(view.get());
  const std::uint32_t mouseEvents = mouseBlock.Sequence;
  const HWND mouseWindow = MouseWindow(), keyboardWindow = KeyboardWindow();

  // Typing minutes, then a minute whose only input is a key release: that
  // one is idle, since the hooks are known to hear.
  for (const WORD key : {WORD{'Q'}, WORD{'W'}}) {
    hooktest::PressKey(key, true);
    hooktest::PressKey(key, false);
    EXPECT_TRUE(Notified());
    Tick();
  }
  hooktest::PressKey('E', true);
  EXPECT_TRUE(Notified());
  Tick();
  EXPECT_EQ(MainCounters().UseMinutes, 3);
  const DWORD before = LastInputTime();
  hooktest::PressKey('E', false);
  SettleUnreported(before);
  EXPECT_FALSE(form_->Activity());
  Tick();
  EXPECT_EQ(MainCounters().UseMinutes, 3);
  EXPECT_EQ(MainCounters().IdleMinutes, 1) << "a lone key release is no use";

  EXPECT_EQ(MouseWindow(), mouseWindow);
  EXPECT_EQ(KeyboardWindow(), keyboardWindow);
  EXPECT_EQ(mouseBlock.Sequence, mouseEvents) << "a mouse notification was made up";
}

}  // namespace
