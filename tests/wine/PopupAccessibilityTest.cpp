// The popup for everyone, under Wine: what screen readers hear of it (an
// out-of-context listener on another thread, as a reader in another
// process would listen), its look in a high-contrast theme, and its steps
// with animations turned off.
#include <oleacc.h>

#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "PopupFixture.h"
#include "UseMonitor.h"
#include "popup/PopupAnnouncer.h"
#include "ui/Handles.h"
#include "ui/ScreenSettings.h"
#include "ui/Text.h"

namespace popup_test {
namespace {

using idlezarep::kIidAccessible;

// Dispatches what is queued, but no timer tick, until `done` or `ms` milliseconds.
bool PumpExceptTimersUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    PumpExceptTimers();
    if (done()) return true;
    if (::GetTickCount() - start > ms) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

std::wstring Spoken(const std::string& title, const std::string& text) { return ui::Widen(title + "\n" + text); }

// Listens for EVENT_SYSTEM_ALERT on a thread of its own, out of context, and
// reads each alert's role and name through AccessibleObjectFromEvent. It
// keeps the objects, so it can ask them again after their popups are gone.
class AlertListener {
 public:
  struct Heard {
    HWND window = nullptr;
    HRESULT result = S_OK;
    long role = 0;
    std::wstring name;
  };

  AlertListener() {
    ready_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    thread_ = std::thread([this] { Run(); });
    ::WaitForSingleObject(ready_.get(), 10000);
  }
  ~AlertListener() {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    // The thread may still ask the popups' thread, which must answer meanwhile.
    PumpExceptTimersUntil([this] { return done_; }, 10000);
    thread_.join();
  }

  std::vector<Heard> HeardSoFar() {
    std::lock_guard lock(mutex_);
    return heard_;
  }

  // The name of every object kept, asked again on the listener's thread.
  std::vector<HRESULT> AskAgain() {
    {
      std::lock_guard lock(mutex_);
      again_.clear();
    }
    ::PostThreadMessageW(threadId_, kAskAgain, 0, 0);
    PumpExceptTimersUntil(
        [this] {
          std::lock_guard lock(mutex_);
          return again_.size() == held_.size();
        },
        10000);
    std::lock_guard lock(mutex_);
    return again_;
  }

 private:
  static constexpr UINT kAskAgain = WM_APP + 1;
  static inline AlertListener* current_ = nullptr;

  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (std::wstring(className) != L"TFmRemindPop") return;
    Heard heard{window, E_FAIL, 0, {}};
    ui::ComRef<IAccessible> object;
    VARIANT child;
    ::VariantInit(&child);
    heard.result = ::AccessibleObjectFromEvent(window, objectId, childId, object.put(), &child);
    if (SUCCEEDED(heard.result)) {
      VARIANT role;
      ::VariantInit(&role);
      if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4) heard.role = role.lVal;
      BSTR name = nullptr;
      if (SUCCEEDED(object->get_accName(child, &name)) && name) heard.name = name;
      ::SysFreeString(name);
    }
    std::lock_guard lock(current_->mutex_);
    current_->heard_.push_back(heard);
    if (object) current_->held_.push_back(std::move(object));
  }

  void Run() {
    threadId_ = ::GetCurrentThreadId();
    ui::ComApartment apartment;
    MSG msg;
    ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue, for posted requests
    current_ = this;
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &OnEvent,
                                           ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ::SetEvent(ready_.get());
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == kAskAgain) {
        for (const ui::ComRef<IAccessible>& object : held_) {
          VARIANT self;
          ::VariantInit(&self);
          self.vt = VT_I4;
          self.lVal = CHILDID_SELF;
          BSTR name = nullptr;
          const HRESULT result = object->get_accName(self, &name);
          ::SysFreeString(name);
          std::lock_guard lock(mutex_);
          again_.push_back(result);
        }
      }
      ::DispatchMessageW(&msg);
    }
    if (hook) ::UnhookWinEvent(hook);
    held_.clear();
    current_ = nullptr;
    done_ = true;
  }

  ui::KernelHandle ready_;
  std::thread thread_;
  DWORD threadId_ = 0;
  std::mutex mutex_;
  std::vector<Heard> heard_;
  std::vector<ui::ComRef<IAccessible>> held_;  // used on the listener's thread only
  std::vector<HRESULT> again_;
  volatile bool done_ = false;
};

TEST_F(PopupTest, AListenerHearsOneAlertPerPopupWithItsRoleAndItsExactText) {
  const int objectsBefore = ui::LiveHandles(ui::HandleKind::ComObject);
  AlertListener listener;
  const std::string secondText = idlezarep::ReminderText(120);
  TFmRemindPop* first = Show(1, "健康提示", ProgramText());
  TFmRemindPop* second = Show(2, "健康提示", secondText);  // stacked above the first
  ASSERT_TRUE(PumpExceptTimersUntil([&] { return listener.HeardSoFar().size() >= 2; }, 10000));

  // Sliding in, holding and sliding out say nothing more.
  SlideIn(first);
  SlideIn(second);
  first->tmrExitTimer(*first->tmrExit);
  first->tmrHideTimer(*first->tmrHide);
  PumpExceptTimersUntil([] { return false; }, 500);
  // One alert from each window (Wine may deliver them in either order).
  std::map<HWND, AlertListener::Heard> heard;
  for (const AlertListener::Heard& h : listener.HeardSoFar()) heard.emplace(h.window, h);
  ASSERT_EQ(listener.HeardSoFar().size(), 2u);
  const struct {
    HWND window;
    std::wstring name;
  } expected[] = {{first->Handle(), Spoken("健康提示", ProgramText())},
                  {second->Handle(), Spoken("健康提示", secondText)}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.window == first->Handle() ? "first" : "second");
    ASSERT_EQ(heard.count(e.window), 1u);
    EXPECT_EQ(heard[e.window].result, S_OK);
    EXPECT_EQ(heard[e.window].role, ROLE_SYSTEM_ALERT);
    EXPECT_EQ(heard[e.window].name, e.name);
  }

  // The popups go; the listener still holds the proxies it was given, and
  // no object of ours is left behind for them: their calls fail (Wine
  // answers RPC_S_UNKNOWN_IF once the stub is gone).
  SlideOut(first);
  SlideOut(second);
  PumpExceptTimers();
  ASSERT_TRUE(TFmRemindPop::AliveWindows().empty());
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::ComObject), objectsBefore);
  const std::vector<HRESULT> again = listener.AskAgain();
  EXPECT_EQ(again.size(), 2u);
  for (const HRESULT result : again) EXPECT_TRUE(FAILED(result)) << std::hex << result;
}

TEST_F(PopupTest, AnObjectKeptAfterItsPopupHasGoneAnswersDisconnected) {
  const int objectsBefore = ui::LiveHandles(ui::HandleKind::ComObject);
  TFmRemindPop* window = Show();
  HWND hwnd = window->Handle();
  // Asked in the popup's own thread, the object comes back as itself, not a proxy.
  const LRESULT answer = ::SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
  ASSERT_GT(answer, 0);
  ui::ComRef<IAccessible> object;
  ASSERT_EQ(::ObjectFromLresult(answer, kIidAccessible, 0, reinterpret_cast<void**>(object.put())), S_OK);
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  ASSERT_EQ(object->get_accName(self, &name), S_OK);
  EXPECT_EQ(std::wstring(name), Spoken("健康提示", ProgramText()));
  ::SysFreeString(name);
  long left = 0, top = 0, width = 0, height = 0;
  SlideIn(window);
  EXPECT_EQ(object->accLocation(&left, &top, &width, &height, self), S_OK);  // the standard object's answer
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 117);

  SlideOut(window);
  PumpExceptTimers();
  ASSERT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::ComObject), objectsBefore + 1);  // ours, until we let go
  name = nullptr;
  EXPECT_EQ(object->get_accName(self, &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(name, nullptr);
  VARIANT role;
  EXPECT_EQ(object->get_accRole(self, &role), RPC_E_DISCONNECTED);
  EXPECT_EQ(object->accLocation(&left, &top, &width, &height, self), RPC_E_DISCONNECTED);
  IDispatch* parent = nullptr;
  EXPECT_EQ(object->get_accParent(&parent), RPC_E_DISCONNECTED);
  object.reset();
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::ComObject), objectsBefore);
}

struct Notification {
  IRawElementProviderSimple* provider;
  int kind, processing;
  std::wstring display, activity;
};
std::vector<Notification> g_notifications;

// NOLINTBEGIN(readability-non-const-parameter): the signature of UiaRaiseNotificationEvent
HRESULT WINAPI RecordNotification(IRawElementProviderSimple* provider, int kind, int processing, BSTR display,
                                  BSTR activity) {
  // NOLINTEND(readability-non-const-parameter)
  g_notifications.push_back({provider, kind, processing, display ? display : L"", activity ? activity : L""});
  return S_OK;
}

// Wine 8's uiautomationcore has no UiaRaiseNotificationEvent (the program
// skips it there); a recorder stands in for it, as Windows 10 1709 has it.
TEST_F(PopupTest, UiAutomationGetsTheProviderAndOneNotificationPerPopup) {
  idlezarep::UiaFunctions& uia = idlezarep::Uia();
  const idlezarep::UiaFunctions system = uia;
  std::cout << "uiautomationcore here: UiaRaiseNotificationEvent "
            << (system.raiseNotificationEvent ? "present" : "missing") << ", UiaReturnRawElementProvider "
            << (system.returnRawElementProvider ? "present" : "missing") << "\n";
  g_notifications.clear();
  uia.raiseNotificationEvent = &RecordNotification;
  TFmRemindPop* first = Show(1, "健康提示", ProgramText());
  TFmRemindPop* second = Show(2, "健康提示", idlezarep::ReminderText(120));
  SlideIn(first);
  SlideOut(first);
  PumpExceptTimers();
  uia = system;
  ASSERT_EQ(g_notifications.size(), 2u);
  EXPECT_EQ(g_notifications[1].provider, second->Announcer()->AutomationProvider());
  EXPECT_EQ(g_notifications[1].display, Spoken("健康提示", idlezarep::ReminderText(120)));
  for (const Notification& n : g_notifications) {
    EXPECT_EQ(n.kind, 4);        // NotificationKind_Other
    EXPECT_EQ(n.processing, 0);  // NotificationProcessing_ImportantAll
    EXPECT_EQ(n.activity, L"IdleZarep.Reminder");
  }
  EXPECT_EQ(g_notifications[0].display, Spoken("健康提示", ProgramText()));

  // The provider: a Window control named by what the popup says, assertive.
  IRawElementProviderSimple* provider = second->Announcer()->AutomationProvider();
  VARIANT value;
  ASSERT_EQ(provider->GetPropertyValue(30005 /* Name */, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(value.bstrVal), Spoken("健康提示", idlezarep::ReminderText(120)));
  ::VariantClear(&value);
  ASSERT_EQ(provider->GetPropertyValue(30003 /* ControlType */, &value), S_OK);
  EXPECT_EQ(value.lVal, 50032);  // Window
  ASSERT_EQ(provider->GetPropertyValue(30135 /* LiveSetting */, &value), S_OK);
  EXPECT_EQ(value.lVal, 2);                                      // Assertive
  ProviderOptions options = ProviderOptions_ClientSideProvider;  // overwritten by the call
  ASSERT_EQ(provider->get_ProviderOptions(&options), S_OK);
  EXPECT_EQ(options, ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  if (system.returnRawElementProvider) {  // the window hands its provider to UI Automation
    EXPECT_NE(::SendMessageW(second->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(idlezarep::kUiaRootObjectId)), 0);
    ui::ComRef<IRawElementProviderSimple> host;
    EXPECT_EQ(provider->get_HostRawElementProvider(host.put()), S_OK);
    EXPECT_TRUE(host) << "no host provider for the popup's window";
  }
}

// Wine keeps no high-contrast setting (SPI_SETHIGHCONTRAST fails), so the
// test turns the theme on through the program's seam, and gives the theme's
// system colours values of its own.
class SystemColors {
 public:
  SystemColors(std::initializer_list<std::pair<int, COLORREF>> colors) {
    for (const auto& [index, color] : colors) {
      saved_.emplace_back(index, ::GetSysColor(index));
      ::SetSysColors(1, &index, &color);
    }
  }
  SystemColors(const SystemColors&) = delete;
  SystemColors& operator=(const SystemColors&) = delete;
  ~SystemColors() {
    for (const auto& [index, color] : saved_) ::SetSysColors(1, &index, &color);
  }

 private:
  std::vector<std::pair<int, COLORREF>> saved_;
};

TEST_F(PopupTest, InHighContrastThePopupTakesTheThemesColoursAndKeepsItsGeometryAndTiming) {
  const SystemColors theme{{COLOR_WINDOW, RGB(0, 0, 0)},
                           {COLOR_WINDOWTEXT, RGB(255, 255, 0)},
                           {COLOR_HOTLIGHT, RGB(0, 255, 255)},
                           {COLOR_WINDOWFRAME, RGB(255, 255, 255)}};
  const std::uint32_t black = Rgb(0, 0, 0), yellow = Rgb(255, 255, 0), cyan = Rgb(0, 255, 255),
                      white = Rgb(255, 255, 255);
  TFmRemindPop* plain = Show();
  const std::vector<int> plainHeights = SlideIn(plain);
  ui::SetHighContrastHook([] { return true; });
  TFmRemindPop* window = Show();
  ui::SetHighContrastHook(nullptr);  // switched off while it shows: it keeps its colours
  EXPECT_TRUE(window->HighContrast());
  EXPECT_EQ(SlideIn(window), plainHeights);
  EXPECT_EQ(window->Width(), plain->Width());
  EXPECT_EQ(window->lblTxt->BoundsRect().left, plain->lblTxt->BoundsRect().left);
  EXPECT_EQ(window->lblTxt->BoundsRect().top, plain->lblTxt->BoundsRect().top);
  EXPECT_EQ(window->lblTxt->BoundsRect().bottom, plain->lblTxt->BoundsRect().bottom);
  EXPECT_EQ(window->lblTitle->BoundsRect().right, plain->lblTitle->BoundsRect().right);
  EXPECT_EQ(window->tmrExit->Interval(), plain->tmrExit->Interval());

  HWND hwnd = window->Handle();
  ::InvalidateRect(hwnd, nullptr, FALSE);
  ::UpdateWindow(hwnd);
  Pixels p = Capture(hwnd, 300, 117);
  const ui::Label& text = *window->lblTxt;
  const ui::Label& title = *window->lblTitle;
  const auto inLabel = [&](int x, int y) { return text.Contains({x, y}) || title.Contains({x, y}); };
  const auto count = [&](const Pixels& pixels, const ui::Label& label, std::uint32_t color) {
    int n = 0;
    for (int y = std::max(label.Top(), 0); y < std::min(label.Top() + label.Height(), 117); ++y)
      for (int x = std::max(label.Left(), 0); x < std::min(label.Left() + label.Width(), 300); ++x)
        n += pixels.At(x, y) == color;
    return n;
  };
  // A frame all round in the frame colour, the window colour everywhere
  // else but the text: no gradient, no bar.
  int frameWrong = 0, insideWrong = 0;
  for (int y = 0; y < 117; ++y)
    for (int x = 0; x < 300; ++x) {
      const bool frame = x < 2 || x >= 298 || y < 2 || y >= 115;
      if (frame) frameWrong += p.At(x, y) != white;
      else if (!inLabel(x, y)) insideWrong += p.At(x, y) != black;
    }
  EXPECT_EQ(frameWrong, 0);
  EXPECT_EQ(insideWrong, 0);
  EXPECT_GT(count(p, text, yellow), 200);
  EXPECT_GT(count(p, title, yellow), 40);

  // The hovered text in the theme's hot-light colour, and back.
  MoveTo(hwnd, text.Left() + 5, text.Top() + 5);
  ::UpdateWindow(hwnd);
  p = Capture(hwnd, 300, 117);
  EXPECT_GT(count(p, text, cyan), 200);
  EXPECT_EQ(count(p, text, yellow), 0);
  EXPECT_EQ(text.Font().Style(), ui::fsUnderline);
  MoveTo(hwnd, 290, 60);
  ::UpdateWindow(hwnd);
  p = Capture(hwnd, 300, 117);
  EXPECT_EQ(count(p, text, cyan), 0);

  // While it slides out the frame follows its bottom edge.
  window->pnl1Click(*window);
  window->tmrHideTimer(*window->tmrHide);
  ::UpdateWindow(hwnd);
  p = Capture(hwnd, 300, 107);
  for (const int x : {0, 150, 299}) {
    EXPECT_EQ(p.At(x, 105), white);
    EXPECT_EQ(p.At(x, 106), white);
  }
  EXPECT_EQ(p.At(150, 104), black);

  // The next popup follows the theme as it is now.
  EXPECT_FALSE(Show()->HighContrast());
}

// "Show animations in Windows" off, as the person sets it; put back after.
class AnimationsOff {
 public:
  AnimationsOff() {
    ::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &before_, 0);
    ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(FALSE), 0);
  }
  AnimationsOff(const AnimationsOff&) = delete;
  AnimationsOff& operator=(const AnimationsOff&) = delete;
  ~AnimationsOff() {
    ::SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(before_)), 0);
  }

 private:
  BOOL before_ = TRUE;
};

TEST_F(PopupTest, WithAnimationsOffItAppearsAndGoesInOneStepAfterTheSameHold) {
  const AnimationsOff off;
  const RECT area = WorkArea();
  TFmRemindPop* window = Show();
  EXPECT_FALSE(window->Animated());
  EXPECT_EQ(SlideIn(window), (std::vector<int>{117}));
  const RECT r = WindowRect(window->Handle());
  EXPECT_EQ(r.left, area.right - 300);
  EXPECT_EQ(r.top, area.bottom - 117);
  EXPECT_EQ(r.bottom, area.bottom);
  EXPECT_TRUE(window->tmrExit->Running());
  EXPECT_EQ(window->tmrExit->Interval(), 30000u);
  EXPECT_TRUE(SlideOut(window).empty());  // the first step closes it
  EXPECT_EQ(pop_->PopCount(), 0);
  PumpExceptTimers();

  // On real timers, two stacked popups: full height, the hold, gone.
  pop_->SetTimeOut(1);
  std::map<TFmRemindPop*, std::vector<int>> heights;
  std::map<TFmRemindPop*, RECT> fullRects;
  std::vector<TFmRemindPop*> order;
  for (int i = 0; i < 2; ++i) {
    pop_->ShowRemind(i, "健康提示", ProgramText());
    order.push_back(Newest());
  }
  std::map<TFmRemindPop*, DWORD> fullAt, lastSeenAt;
  const auto record = [&] {
    for (TFmRemindPop* w : TFmRemindPop::AliveWindows()) {
      const RECT wr = WindowRect(w->Handle());
      const int h = wr.bottom - wr.top;
      std::vector<int>& seen = heights[w];
      if (seen.empty() || seen.back() != h) seen.push_back(h);
      if (h == 117 && !fullAt.contains(w)) {
        fullRects[w] = wr;
        fullAt[w] = ::GetTickCount();
      }
      lastSeenAt[w] = ::GetTickCount();
    }
    return TFmRemindPop::AliveWindows().empty();
  };
  ASSERT_TRUE(RunUntil(record, 15000)) << "the popups did not close";
  for (TFmRemindPop* w : order) {
    EXPECT_EQ(heights[w], (std::vector<int>{0, 117}));
    EXPECT_GE(lastSeenAt[w] - fullAt[w], 900u) << "it did not hold for its time-out";
  }
  EXPECT_EQ(fullRects[order[0]].bottom, area.bottom);
  EXPECT_EQ(fullRects[order[1]].bottom, area.bottom - 117);
  EXPECT_EQ(fullRects[order[1]].right, area.right);
}

}  // namespace
}  // namespace popup_test
