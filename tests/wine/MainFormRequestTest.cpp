// Requests from outside at the real main form: WM_COPYDATA as another
// program sends it (well formed or not), the pause against the minute tick
// with the clocks put in through their seam, the confirmations in popups,
// and the sending end's bounded wait.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Main.h"
#include "ProgramStatus.h"
#include "ProgramWindow.h"
#include "Pump.h"
#include "Registration.h"
#include "RequestSender.h"
#include "Requests.h"
#include "SystemClocks.h"
#include "WallClock.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "popup/FmRemindPop.h"
#include "popup/PopupAnnouncer.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"

namespace {

using idlezarep::ClockReading;
using idlezarep::MainCounters;
using idlezarep::Request;
using idlezarep::RequestKind;
using idlezarep::TFmIdleZarep;
using idlezarep::TFmRemindPop;

constexpr std::uint64_t kMinute = 60000;

// The program that the sender belongs with: this test's own file.
std::wstring Self() { return idlezarep::OwnExecutablePath(); }

class MainFormRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    idlezarep::SetClockHook([this] { return clocks_; });
    idlezarep::SetBusyHook([] { return idlezarep::BusyReason::None; });
    MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    idlezarep::SetClockHook(nullptr);
    idlezarep::SetLocalNowHook(nullptr);
    idlezarep::SetBusyHook(nullptr);
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    MainCounters() = {};
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  }
  static std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
  TFmIdleZarep* CreateForm(const char* work) {
    std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=" << work << "\nRestTimeRemind=5\n";
    return ui::Application::Instance().CreateForm<TFmIdleZarep>();
  }
  // A minute of work, with a key press in it or not, and the tick at its end.
  void Minute(TFmIdleZarep* form, bool input) {
    clocks_.sinceStartMs += kMinute;
    clocks_.awakeMs += kMinute;
    if (input) {
      clocks_.lastInputMs = static_cast<std::uint32_t>(clocks_.sinceStartMs - 1000);
      ::SendMessageW(form->KeyboardHook()->Window(), ::RegisterWindowMessageA(idlezarep::KeyDownMessageName), 0, 0);
    }
    form->tmrIdleTimer(*form);
  }
  // WM_COPYDATA as another program sends it; the result is the answer.
  static LRESULT Send(TFmIdleZarep* form, std::uint64_t kind, std::uint32_t size, const void* data) {
    COPYDATASTRUCT copy{static_cast<ULONG_PTR>(kind), size, const_cast<void*>(data)};
    return ::SendMessageW(form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
  }
  static LRESULT SendPause(TFmIdleZarep* form, std::uint32_t minutes) {
    return Send(form, idlezarep::kPauseRequest, sizeof minutes, &minutes);
  }
  // The texts of the popups open, oldest first.
  static std::vector<std::string> PopupTexts() {
    std::vector<std::string> texts;
    for (TFmRemindPop* pop : TFmRemindPop::AliveWindows()) texts.push_back(pop->lblTxt->Caption());
    return texts;
  }
  // The confirmation of a pause of `minutes` from `now`, by the wall clock.
  static std::string Confirmation(std::uint32_t minutes, const SYSTEMTIME& now) {
    FILETIME file;
    ::SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER end{{file.dwLowDateTime, file.dwHighDateTime}};
    end.QuadPart += std::uint64_t{minutes} * 60 * 10000000;
    file = {end.LowPart, end.HighPart};
    SYSTEMTIME at;
    ::FileTimeToSystemTime(&file, &at);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02u:%02u", at.wHour, at.wMinute);
    const bool nextDay = at.wDay != now.wDay;
    return std::string("提醒已暂停，") + (nextDay ? "明天 " : "") + clock + " 恢复";
  }

  ClockReading clocks_{5000000, 4000000, 4900000, true};
};

// Another program's WM_COPYDATA is refused unless it is exactly a request:
// nothing changes, nothing shows, the answer is 0.
TEST_F(MainFormRequestTest, AMalformedCopyChangesNothing) {
  TFmIdleZarep* form = CreateForm("60");
  const std::uint32_t sixty = 60, zero = 0, tooLong = 1441;
  const unsigned char bytes[16] = {60};
  const struct {
    const char* what;
    std::uint64_t kind;
    std::uint32_t size;
    const void* data;
  } cases[] = {
      {"an unknown kind", 7, 4, &sixty},
      {"the pause's number without its mark", 2, 4, &sixty},
      {"a pause of 0 minutes", idlezarep::kPauseRequest, 4, &zero},
      {"a pause of 1441 minutes", idlezarep::kPauseRequest, 4, &tooLong},
      {"a pause without data", idlezarep::kPauseRequest, 0, nullptr},
      {"a pause of 3 bytes", idlezarep::kPauseRequest, 3, bytes},
      {"a pause of 16 bytes", idlezarep::kPauseRequest, 16, bytes},
      {"a resume with data", idlezarep::kResumeRequest, 4, &sixty},
      {"a stop with data", idlezarep::kStopRequest, 4, &sixty},
      {"a question with data", idlezarep::kPauseStateRequest, 16, bytes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Send(form, c.kind, c.size, c.data), idlezarep::kRefused) << c.what;
    EXPECT_FALSE(form->Pause().Holds(clocks_.sinceStartMs)) << c.what;
  }
  EXPECT_EQ(::SendMessageW(form->Handle(), WM_COPYDATA, 0, 0), idlezarep::kRefused) << "no data at all";
  EXPECT_TRUE(TFmRemindPop::AliveWindows().empty());
  MSG msg;
  EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "nothing asked it to quit";
}

TEST_F(MainFormRequestTest, APauseIsConfirmedAnnouncedAndAnswered) {
  TFmIdleZarep* form = CreateForm("60");
  HWND foreground = ::GetForegroundWindow();
  SYSTEMTIME before, after;
  ::GetLocalTime(&before);
  ASSERT_EQ(SendPause(form, 90), idlezarep::kTaken);
  ::GetLocalTime(&after);
  EXPECT_TRUE(form->Pause().Holds(clocks_.sinceStartMs + 90 * kMinute - 1));
  EXPECT_FALSE(form->Pause().Holds(clocks_.sinceStartMs + 90 * kMinute));

  ASSERT_EQ(TFmRemindPop::AliveWindows().size(), 1u);
  TFmRemindPop* pop = TFmRemindPop::AliveWindows().back();
  const std::string text = pop->lblTxt->Caption();
  EXPECT_TRUE(text == Confirmation(90, before) || text == Confirmation(90, after)) << text;
  EXPECT_EQ(pop->lblTitle->Caption(), idlezarep::kReminderTitle);
  // Said to screen readers at its first step, as a reminder is, and it
  // takes no focus.
  ASSERT_NE(pop->Announcer(), nullptr);
  EXPECT_FALSE(pop->Announcer()->Announced());
  pop->tmrShowTimer(*pop->tmrShow);
  EXPECT_TRUE(pop->Announcer()->Announced());
  EXPECT_EQ(pop->Announcer()->Spoken(), idlezarep::PopupAnnouncer::SpokenText(idlezarep::kReminderTitle, text));
  EXPECT_EQ(::GetForegroundWindow(), foreground);
  EXPECT_NE(::GetForegroundWindow(), pop->Handle());

  // The question: the seconds left, rounded up.
  const std::uint32_t none = 0;
  clocks_.sinceStartMs += 1500;
  EXPECT_EQ(Send(form, idlezarep::kPauseStateRequest, 0, nullptr), idlezarep::kPausedAnswer + 90 * 60 - 1);
  EXPECT_EQ(Send(form, idlezarep::kPauseStateRequest, 0, &none), idlezarep::kPausedAnswer + 90 * 60 - 1)
      << "with no size, whatever buffer comes along is not read";

  // A resume ends it at once, with its own short confirmation.
  EXPECT_EQ(Send(form, idlezarep::kResumeRequest, 0, nullptr), idlezarep::kTaken);
  EXPECT_FALSE(form->Pause().Holds(clocks_.sinceStartMs));
  EXPECT_EQ(Send(form, idlezarep::kPauseStateRequest, 0, nullptr), idlezarep::kTaken);
  EXPECT_EQ(PopupTexts(), (std::vector<std::string>{text, idlezarep::kResumeConfirmation}));
}

// --status: the state in a popup, said to screen readers, taking no focus,
// and the same state as the check tool's answer; in each state.
TEST_F(MainFormRequestTest, TheStateIsShownAnnouncedAndAnswered) {
  TFmIdleZarep* form = CreateForm("60");
  for (int i = 0; i < 95; ++i) Minute(form, i != 40);  // a reminder at 60, then 34 more minutes of use
  ASSERT_EQ(MainCounters().UseMinutes, 94);
  HWND foreground = ::GetForegroundWindow();
  const std::size_t before = PopupTexts().size();
  ASSERT_EQ(Send(form, idlezarep::kStatusRequest, 0, nullptr), idlezarep::kTaken);
  ASSERT_EQ(PopupTexts().size(), before + 1);
  TFmRemindPop* pop = TFmRemindPop::AliveWindows().back();
  const std::string coming = "你已经连续使用电脑1小时34分钟，再使用26分钟会提醒你休息。";
  EXPECT_EQ(pop->lblTxt->Caption(), coming);
  EXPECT_EQ(pop->lblTitle->Caption(), idlezarep::kReminderTitle);
  ASSERT_NE(pop->Announcer(), nullptr);
  pop->tmrShowTimer(*pop->tmrShow);
  EXPECT_TRUE(pop->Announcer()->Announced());
  EXPECT_EQ(pop->Announcer()->Spoken(), idlezarep::PopupAnnouncer::SpokenText(idlezarep::kReminderTitle, coming));
  EXPECT_EQ(::GetForegroundWindow(), foreground);
  EXPECT_NE(::GetForegroundWindow(), pop->Handle());
  EXPECT_EQ(idlezarep::ReadStatusStateAnswer(Send(form, idlezarep::kStatusStateRequest, 0, nullptr)),
            (idlezarep::ProgramState{idlezarep::ReminderState::Coming, 94, 26}));
  EXPECT_EQ(PopupTexts().size(), before + 1) << "the check tool's question shows nothing";

  // Paused: until the end the confirmation named.
  ASSERT_EQ(SendPause(form, 30), idlezarep::kTaken);
  const std::string confirmation = PopupTexts().back();
  ASSERT_EQ(Send(form, idlezarep::kStatusRequest, 0, nullptr), idlezarep::kTaken);
  const std::string paused = PopupTexts().back();
  const std::string end = confirmation.substr(confirmation.find("，") + 3);  // "[明天 ]hh:mm 恢复"
  EXPECT_EQ(paused, "你已经连续使用电脑1小时34分钟。提醒已暂停，" + end + "。") << confirmation;
  EXPECT_EQ(idlezarep::ReadStatusStateAnswer(Send(form, idlezarep::kStatusStateRequest, 0, nullptr)),
            (idlezarep::ProgramState{idlezarep::ReminderState::Paused, 94, 0}));
  Send(form, idlezarep::kResumeRequest, 0, nullptr);

  // Off: WorkTimeRemind=0, read again at the next tick.
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=0\nRestTimeRemind=5\n";
  Minute(form, true);
  ASSERT_EQ(form->WorkMinutes(), 0);
  ASSERT_EQ(Send(form, idlezarep::kStatusRequest, 0, nullptr), idlezarep::kTaken);
  EXPECT_EQ(PopupTexts().back(), "你已经连续使用电脑1小时35分钟。提醒已关闭（WorkTimeRemind=0）。");
  EXPECT_EQ(idlezarep::ReadStatusStateAnswer(Send(form, idlezarep::kStatusStateRequest, 0, nullptr)),
            (idlezarep::ProgramState{idlezarep::ReminderState::Off, 95, 0}));
}

// The next reminder counts the repeat of the last one; outside the working
// hours none comes, and the status says so.
TEST_F(MainFormRequestTest, TheStateCountsTheRepeatAndKnowsTheWorkingHours) {
  idlezarep::LocalMoment now{0, 10 * 60};  // Monday 10:00
  idlezarep::SetLocalNowHook([&now] { return now; });
  std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=60\nRestTimeRemind=5\nRepeatRemind=10\n"
                                << "[Hours]\nDays=Mon-Fri\nTimes=09:00-17:00\n";
  TFmIdleZarep* form = ui::Application::Instance().CreateForm<TFmIdleZarep>();
  for (int i = 0; i < 65; ++i) Minute(form, true);  // the reminder at 60, its repeat due at 70
  ASSERT_EQ(PopupTexts(), std::vector<std::string>{idlezarep::ReminderText(60)});
  ASSERT_EQ(Send(form, idlezarep::kStatusRequest, 0, nullptr), idlezarep::kTaken);
  EXPECT_EQ(PopupTexts().back(), "你已经连续使用电脑1小时5分钟，再使用5分钟会提醒你休息。");
  EXPECT_EQ(idlezarep::ReadStatusStateAnswer(Send(form, idlezarep::kStatusStateRequest, 0, nullptr)),
            (idlezarep::ProgramState{idlezarep::ReminderState::Coming, 65, 5}));

  now = {5, 10 * 60};  // Saturday
  ASSERT_EQ(Send(form, idlezarep::kStatusRequest, 0, nullptr), idlezarep::kTaken);
  EXPECT_EQ(PopupTexts().back(), "你已经连续使用电脑1小时5分钟。现在不在工作时间内，不会提醒。");
  EXPECT_EQ(idlezarep::ReadStatusStateAnswer(Send(form, idlezarep::kStatusStateRequest, 0, nullptr)),
            (idlezarep::ProgramState{idlezarep::ReminderState::OutsideHours, 65, 0}));
}

// The person pauses at minute 2 for 5 minutes; the reminder due at minute
// 3 waits and comes at the first tick with input after the end, saying how
// long the person has been at the computer. Nothing comes when the pause
// ends by itself.
TEST_F(MainFormRequestTest, AReminderDueDuringThePauseComesOnceAfterIt) {
  TFmIdleZarep* form = CreateForm("3");
  Minute(form, true);
  Minute(form, true);
  clocks_.sinceStartMs += 30000;  // between two ticks
  clocks_.awakeMs += 30000;
  ASSERT_EQ(SendPause(form, 5), idlezarep::kTaken);
  ASSERT_EQ(PopupTexts().size(), 1u);
  const std::string confirmation = PopupTexts()[0];
  clocks_.sinceStartMs -= 30000;  // the ticks keep their minute
  clocks_.awakeMs -= 30000;
  for (int i = 0; i < 5; ++i) Minute(form, true);  // minutes 3 to 7: the pause ends at 7.5
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{confirmation}) << "the reminders of minutes 3 and 6 wait";
  EXPECT_TRUE(form->ReminderHeld());
  EXPECT_EQ(MainCounters().UseMinutes, 7) << "use still counts";
  Minute(form, false);  // minute 8: over, but nobody there
  EXPECT_EQ(PopupTexts().size(), 1u);
  Minute(form, true);  // minute 9
  EXPECT_EQ(PopupTexts(), (std::vector<std::string>{confirmation, idlezarep::ReminderText(8)}));
  EXPECT_FALSE(form->ReminderHeld());

  // A pause, and a break within it: the held reminder goes with the break.
  ASSERT_EQ(SendPause(form, 30), idlezarep::kTaken);
  Minute(form, true);  // minute 10: use 9, due, held
  Minute(form, true);
  Minute(form, true);
  EXPECT_TRUE(form->ReminderHeld());
  for (int i = 0; i < 5; ++i) Minute(form, false);
  EXPECT_FALSE(form->ReminderHeld());
  EXPECT_EQ(MainCounters().UseMinutes, 0);
  // A resume: the new stretch reminds as usual.
  EXPECT_EQ(Send(form, idlezarep::kResumeRequest, 0, nullptr), idlezarep::kTaken);
  for (int i = 0; i < 3; ++i) Minute(form, true);
  EXPECT_EQ(PopupTexts().back(), idlezarep::ReminderText(3));
}

// The request and WM_STOPREMIND come in through the same entry.
TEST_F(MainFormRequestTest, AStopRequestEndsTheProgramAsTheStopMessageDoes) {
  TFmIdleZarep* form = CreateForm("60");
  EXPECT_EQ(Send(form, idlezarep::kStopRequest, 0, nullptr), idlezarep::kTaken);
  MSG msg;
  EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(::SendMessageW(form->Handle(), idlezarep::WM_STOPREMIND, 3, 4), 0);
  EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The sending end from another thread, as from another program: it finds
// the form, hands the request over and reads the answer; a form whose
// thread does not answer makes it give up after its wait.
TEST_F(MainFormRequestTest, TheSenderFindsTheFormAndWaitsABoundedTime) {
  EXPECT_EQ(idlezarep::HandRequest({RequestKind::Resume}, Self()).outcome, idlezarep::HandedRequest::NoCopy);
  TFmIdleZarep* form = CreateForm("60");
  idlezarep::HandedRequest paused, asked;
  std::thread sender([&] {
    paused = idlezarep::HandRequest({RequestKind::Pause, 15}, Self());
    asked = idlezarep::HandRequest({RequestKind::PauseState}, Self());
  });
  EXPECT_TRUE(wintest::PumpUntil([&] { return asked.outcome != idlezarep::HandedRequest::NoCopy; }, 20000));
  sender.join();
  EXPECT_EQ(paused.outcome, idlezarep::HandedRequest::Answered);
  EXPECT_EQ(paused.answer, idlezarep::kTaken);
  EXPECT_EQ(idlezarep::ReadPauseStateAnswer(asked.answer), 15u * 60);
  EXPECT_TRUE(form->Pause().Holds(clocks_.sinceStartMs));

  // This thread does not look at its messages for a while: the sender stops waiting.
  idlezarep::HandedRequest late;
  const DWORD start = ::GetTickCount();
  std::thread slow([&] { late = idlezarep::HandRequest({RequestKind::Resume}, Self(), 300); });
  slow.join();
  const DWORD waited = ::GetTickCount() - start;
  EXPECT_EQ(late.outcome, idlezarep::HandedRequest::NoAnswer);
  EXPECT_GE(waited, 250u);
  EXPECT_LT(waited, 10000u);
}

// Only a main form whose process runs from the program the sender names
// gets a request: one of any other program's, although it has the same class
// and text, is passed over, and the sender then finds no copy.
TEST_F(MainFormRequestTest, TheSenderPassesOverTheFormOfAnotherProgram) {
  TFmIdleZarep* form = CreateForm("60");
  const std::wstring other = idlezarep::ExecutableFolderW() + L"IdleZarep.exe";
  idlezarep::HandedRequest handed;
  std::thread sender([&] { handed = idlezarep::HandRequest({RequestKind::Pause, 15}, other); });
  sender.join();
  EXPECT_EQ(handed.outcome, idlezarep::HandedRequest::NoCopy);
  EXPECT_EQ(handed.impostors, 1);
  EXPECT_FALSE(form->Pause().Holds(clocks_.sinceStartMs));
  const idlezarep::ProgramWindow found = idlezarep::FindProgramWindow({other, Self()});
  EXPECT_EQ(found.window, form->Handle());
  EXPECT_EQ(found.processId, ::GetCurrentProcessId());
}

}  // namespace
