// The hidden main form loaded from its real definition, and the toolkit's
// error reporting, under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main.h"
#include "Registration.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "popup/RemindPopup.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

namespace {

using idlezarep::TFmIdleZarep;

struct Box {
  std::string text, title;
  unsigned flags;
};

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([this](const std::string& text, const std::string& title, unsigned flags) {
      boxes_.push_back({text, title, flags});
      return IDOK;
    });
    idlezarep::MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  }
  static std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
  static void WriteSettings(const std::string& text) { std::ofstream(SettingsPath()) << text; }
  // Handles what is queued; true when the quit message came among it.
  static bool QuitPosted() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      ::DispatchMessageW(&msg);
    }
    return false;
  }

  std::vector<Box> boxes_;
};

TEST_F(MainFormTest, HiddenWindowFoundByClassAndText) {
  auto* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  HWND byClass = ::FindWindowA("TFmIdleZarep", nullptr);
  EXPECT_EQ(byClass, form->Handle());
  EXPECT_EQ(::FindWindowA(nullptr, "FmIdleZarep"), form->Handle());
  EXPECT_FALSE(::IsWindowVisible(form->Handle()));
  ASSERT_NE(form->tmrIdle, nullptr);
  EXPECT_EQ(form->tmrIdle->Interval(), 60000u);
  EXPECT_TRUE(form->tmrIdle->Running());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainFormTest, ReadsSettingsBesideTheExecutable) {
  const struct {
    const char* file;
    std::int32_t work, rest;
  } cases[] = {
      {nullptr, 60, 5},
      {"[ClockSet]\nWorkTimeRemind=45\nRestTimeRemind=3\n", 45, 3},
      {"[ClockSet]\nWorkTimeRemind=45min\nRestTimeRemind=\n", 60, 5},
      {"[ClockSet]\nWorkTimeRemind=0\nRestTimeRemind=-2\n", 0, -2},
  };
  for (const auto& c : cases) {
    if (c.file) WriteSettings(c.file);
    auto* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
    EXPECT_EQ(form->WorkMinutes(), c.work) << (c.file ? c.file : "no file");
    EXPECT_EQ(form->RestMinutes(), c.rest);
    ui::Application::Instance().DestroyForms();
  }
  // Reading created no file where there was none.
  ::DeleteFileA(SettingsPath().c_str());
  ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_EQ(::GetFileAttributesA(SettingsPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MainFormTest, ReadsWhichMonitorThePopupsOpenOn) {
  using idlezarep::PopupMonitor;
  const struct {
    const char* file;
    PopupMonitor want;
  } cases[] = {
      {nullptr, PopupMonitor::Primary},
      {"[ClockSet]\nWorkTimeRemind=45\n", PopupMonitor::Primary},
      {"[Popup]\nMonitor=Active\n", PopupMonitor::Active},
      {"[popup]\nmonitor = ACTIVE \n", PopupMonitor::Active},
      {"[Popup]\nMonitor=\"active\"\n", PopupMonitor::Active},
      {"[Popup]\nMonitor=Primary\n", PopupMonitor::Primary},
      {"[Popup]\nMonitor=Second\n", PopupMonitor::Primary},
      {"[Popup]\nMonitor=\n", PopupMonitor::Primary},
      {"[ClockSet]\nMonitor=Active\n", PopupMonitor::Primary},  // another section's key
  };
  for (const auto& c : cases) {
    ::DeleteFileA(SettingsPath().c_str());
    if (c.file) WriteSettings(c.file);
    auto* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
    ASSERT_NE(form->msnp, nullptr);
    EXPECT_EQ(form->msnp->MonitorChoice(), c.want) << (c.file ? c.file : "no file");
    ui::Application::Instance().DestroyForms();
  }
}

TEST_F(MainFormTest, TickCountsActivityAndClearsItLast) {
  WriteSettings("[ClockSet]\nWorkTimeRemind=1\nRestTimeRemind=5\n");
  auto* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_FALSE(form->Activity());
  form->MouseActivity(512, -1, 70000);
  EXPECT_TRUE(form->Activity());
  form->tmrIdleTimer(*form);
  EXPECT_FALSE(form->Activity());
  EXPECT_EQ(idlezarep::MainCounters().UseMinutes, 1);
  form->KeyActivity(65);
  form->tmrIdleTimer(*form);
  form->tmrIdleTimer(*form);
  EXPECT_EQ(idlezarep::MainCounters().UseMinutes, 2);
  EXPECT_EQ(idlezarep::MainCounters().IdleMinutes, 1);
}

BOOL CALLBACK CollectHookClientWindow(HWND window, LPARAM found) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "IdleZarepUtilityWindow") reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

// The hidden windows of the hook clients that the form started on this thread.
std::vector<HWND> HookClientWindows() {
  std::vector<HWND> windows;
  ::EnumThreadWindows(::GetCurrentThreadId(), CollectHookClientWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// A key-up notification reaches the form through its keyboard client and is
// no input: releasing a key does not count, pressing one does.
TEST_F(MainFormTest, KeyReleaseThroughTheKeyboardClientIsNoInput) {
  auto* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  const std::vector<HWND> clients = HookClientWindows();
  ASSERT_EQ(clients.size(), 2u);  // mouse and keyboard; each ignores the other's notifications
  const auto notify = [&](const char* name) {
    for (HWND window : clients) ::SendMessageW(window, ::RegisterWindowMessageA(name), 0, 0);
  };
  notify(idlezarep::KeyDownMessageName);
  EXPECT_TRUE(form->Activity());
  form->tmrIdleTimer(*form);
  EXPECT_EQ(idlezarep::MainCounters().UseMinutes, 1);

  notify(idlezarep::KeyUpMessageName);
  EXPECT_FALSE(form->Activity());
  form->tmrIdleTimer(*form);
  EXPECT_EQ(idlezarep::MainCounters().UseMinutes, 1);
  EXPECT_EQ(idlezarep::MainCounters().IdleMinutes, 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MainFormTest, StopMessageClosesTheMainFormWhateverItsParameters) {
  auto* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  EXPECT_FALSE(QuitPosted());
  EXPECT_EQ(::SendMessageW(form->Handle(), idlezarep::WM_STOPREMIND, 0x1234, -1), 0);
  EXPECT_TRUE(QuitPosted());
  ASSERT_TRUE(::PostMessageW(form->Handle(), idlezarep::WM_STOPREMIND, 7, 7));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(MainFormTest, StopMessageAtAnotherWindowDoesNothing) {
  ui::Application::Instance().CreateForm<TFmIdleZarep>();
  HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ::SendMessageW(other, idlezarep::WM_STOPREMIND, 0, 0);
  EXPECT_FALSE(QuitPosted());
  ::DestroyWindow(other);
}

// A timer whose handler fails: the application reports it and the timer goes on.
class Failing : public ui::Component {
 public:
  Failing() : ui::Component(nullptr), timer(new ui::Timer(this)) {}
  ui::Timer* timer;
};

TEST_F(MainFormTest, ErrorFromATickIsReportedAndTheTimerGoesOn) {
  Failing owner;
  int ticks = 0;
  owner.timer->SetInterval(10);
  owner.timer->SetOnTimer([&](ui::Component&) {
    ++ticks;
    throw std::runtime_error("tick failed");
  });
  const DWORD start = ::GetTickCount();
  MSG msg;
  while (ticks < 3 && ::GetTickCount() - start < 5000) {
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    else ::Sleep(1);
  }
  EXPECT_EQ(ticks, 3);
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, "tick failed");
  EXPECT_EQ(boxes_[0].title, "IdleZarep");
  EXPECT_EQ(boxes_[0].flags, static_cast<unsigned>(MB_OK | MB_ICONERROR));
}

TEST_F(MainFormTest, TimerHonoursEnabledAndInterval) {
  Failing owner;
  ui::Timer& t = *owner.timer;
  EXPECT_FALSE(t.Running());  // no handler yet
  t.SetOnTimer([](ui::Component&) {});
  EXPECT_TRUE(t.Running());
  t.SetInterval(0);
  EXPECT_FALSE(t.Running());
  t.SetInterval(100);
  t.SetEnabled(false);
  EXPECT_FALSE(t.Running());
  const int before = ui::LiveHandles(ui::HandleKind::Timer);
  t.SetEnabled(true);
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Timer), before + 1);
}

}  // namespace
