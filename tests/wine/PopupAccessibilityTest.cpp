// The popup for everyone, under Wine: what screen readers hear of it (an
// out-of-context listener on another thread, as a reader in another
// process would listen), its look in a high-contrast theme, and its steps
// with animations turned off.
#include <oleacc.h>

#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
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
    // Wine keeps in each thread a note of which kinds of hook are set, and
    // brings it up to date only at a hook call of that thread's own, so the
    // popups' thread, whose COM apartment made it note "no event hook"
    // already, would never raise the event. Setting and removing a hook
    // here updates the note. (Windows keeps hooks in the kernel.)
    HHOOK update = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &PassOn, nullptr, ::GetCurrentThreadId());
    if (update) ::UnhookWindowsHookEx(update);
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

  static LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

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
  // Nothing is said while the windows are 0 pixels high; each speaks at its first step.
  PumpExceptTimersUntil([] { return false; }, 300);
  EXPECT_TRUE(listener.HeardSoFar().empty());
  first->tmrShowTimer(*first->tmrShow);
  second->tmrShowTimer(*second->tmrShow);
  ASSERT_TRUE(PumpExceptTimersUntil([&] { return listener.HeardSoFar().size() >= 2; }, 10000))
      << listener.HeardSoFar().size();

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

// What the program raises through UI Automation, recorded in place of
// uiautomationcore's functions (Wine 8 lacks UiaRaiseNotificationEvent;
// Windows 10 1709 has it), with the height of the raising popup's window
// at that moment.
struct Raised {
  IRawElementProviderSimple* provider = nullptr;
  EVENTID event = 0;  // 0 for a notification
  int kind = 0, processing = 0;
  std::wstring display, activity;
  int height = -1;
};
std::vector<Raised> g_raised;
std::vector<IRawElementProviderSimple*> g_disconnected;

// Each window-closed event, kept apart from what is said: the provider's
// name as it answered at that moment (empty when it no longer answered),
// and how many providers had been let go before.
struct Closed {
  IRawElementProviderSimple* provider = nullptr;
  std::wstring name;
  std::size_t disconnectedBefore = 0;
};
std::vector<Closed> g_closed;

int HeightOfPopupWith(IRawElementProviderSimple* provider) {
  for (TFmRemindPop* w : TFmRemindPop::AliveWindows())
    if (w->Announcer() && w->Announcer()->AutomationProvider() == provider) {
      const RECT r = WindowRect(w->Handle());
      return r.bottom - r.top;
    }
  return -1;
}

HRESULT WINAPI RecordEvent(IRawElementProviderSimple* provider, EVENTID event) {
  if (event == idlezarep::kWindowClosedEvent) {
    Closed closed{provider, {}, g_disconnected.size()};
    VARIANT name;
    if (SUCCEEDED(provider->GetPropertyValue(30005 /* Name */, &name)) && name.vt == VT_BSTR)
      closed.name = name.bstrVal;
    ::VariantClear(&name);
    g_closed.push_back(closed);
    return S_OK;
  }
  g_raised.push_back({provider, event, 0, 0, {}, {}, HeightOfPopupWith(provider)});
  return S_OK;
}

// NOLINTBEGIN(readability-non-const-parameter): the signature of UiaRaiseNotificationEvent
HRESULT WINAPI RecordNotification(IRawElementProviderSimple* provider, int kind, int processing, BSTR display,
                                  BSTR activity) {
  // NOLINTEND(readability-non-const-parameter)
  g_raised.push_back(
      {provider, 0, kind, processing, display ? display : L"", activity ? activity : L"", HeightOfPopupWith(provider)});
  return S_OK;
}

HRESULT WINAPI RecordDisconnect(IRawElementProviderSimple* provider) {
  g_disconnected.push_back(provider);
  return S_OK;
}

class UiaRecorder {
 public:
  UiaRecorder() : system_(idlezarep::Uia()) {
    g_raised.clear();
    g_disconnected.clear();
    g_closed.clear();
    idlezarep::UiaFunctions& uia = idlezarep::Uia();
    uia.raiseAutomationEvent = &RecordEvent;
    uia.raiseNotificationEvent = &RecordNotification;
    uia.disconnectProvider = &RecordDisconnect;
  }
  ~UiaRecorder() { idlezarep::Uia() = system_; }
  UiaRecorder(const UiaRecorder&) = delete;
  UiaRecorder& operator=(const UiaRecorder&) = delete;
  const idlezarep::UiaFunctions& System() const { return system_; }

 private:
  idlezarep::UiaFunctions system_;
};

ui::ComRef<IRawElementProviderSimple> ProviderOf(TFmRemindPop* window) {
  IRawElementProviderSimple* provider = window->Announcer()->AutomationProvider();
  provider->AddRef();
  return ui::ComRef<IRawElementProviderSimple>(provider);
}

TEST_F(PopupTest, UiAutomationHearsOneSystemAlertAndOneNotificationPerPopupOnceItIsOnScreen) {
  const UiaRecorder recorder;
  const idlezarep::UiaFunctions& system = recorder.System();
  std::cout << "uiautomationcore here:"
            << " UiaReturnRawElementProvider " << (system.returnRawElementProvider ? "present" : "missing")
            << ", UiaHostProviderFromHwnd " << (system.hostProviderFromHwnd ? "present" : "missing")
            << ", UiaDisconnectProvider " << (system.disconnectProvider ? "present" : "missing")
            << ", UiaRaiseAutomationEvent " << (system.raiseAutomationEvent ? "present" : "missing")
            << ", UiaRaiseNotificationEvent " << (system.raiseNotificationEvent ? "present" : "missing") << "\n";
  TFmRemindPop* first = Show(1, "健康提示", ProgramText());
  TFmRemindPop* second = Show(2, "健康提示", idlezarep::ReminderText(120));
  IRawElementProviderSimple* firstProvider = first->Announcer()->AutomationProvider();
  IRawElementProviderSimple* secondProvider = second->Announcer()->AutomationProvider();
  EXPECT_TRUE(g_raised.empty()) << "said while 0 pixels high";
  SlideIn(first);
  SlideIn(second);
  SlideOut(first);
  PumpExceptTimers();

  // Per popup, at its first step (10 pixels high): the system alert, then
  // the notification; nothing more while it slides, holds or goes.
  ASSERT_EQ(g_raised.size(), 4u);
  const struct {
    IRawElementProviderSimple* provider;
    EVENTID event;
    std::wstring display;
  } expected[] = {{firstProvider, idlezarep::kSystemAlertEvent, {}},
                  {firstProvider, 0, Spoken("健康提示", ProgramText())},
                  {secondProvider, idlezarep::kSystemAlertEvent, {}},
                  {secondProvider, 0, Spoken("健康提示", idlezarep::ReminderText(120))}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Raised& r = g_raised[i];
    EXPECT_EQ(r.provider, expected[i].provider);
    EXPECT_EQ(r.event, expected[i].event);
    EXPECT_EQ(r.height, 10);
    if (r.event == 0) {
      EXPECT_EQ(r.display, expected[i].display);
      EXPECT_EQ(r.kind, 4);        // NotificationKind_Other
      EXPECT_EQ(r.processing, 0);  // NotificationProcessing_ImportantAll
      EXPECT_EQ(r.activity, L"IdleZarep.Reminder");
    }
  }
  // The popup that went let go of its provider; the other still holds its own.
  EXPECT_EQ(g_disconnected, std::vector<IRawElementProviderSimple*>{firstProvider});

  // UI Automation gets the provider for its own request, and the provider
  // stands on the window's own (host) provider, which Wine 8 has.
  ASSERT_NE(system.returnRawElementProvider, nullptr);
  ASSERT_NE(system.hostProviderFromHwnd, nullptr);
  EXPECT_NE(::SendMessageW(second->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(idlezarep::kUiaRootObjectId)), 0);
  ui::ComRef<IRawElementProviderSimple> host;
  EXPECT_EQ(secondProvider->get_HostRawElementProvider(host.put()), S_OK);
  EXPECT_TRUE(host) << "no host provider for the popup's window";
}

TEST_F(PopupTest, UiAutomationSeesATopMostWindowThatCloseDismissesAndThatIsGoneWithItsPopup) {
  const UiaRecorder recorder;
  const int objectsBefore = ui::LiveHandles(ui::HandleKind::ComObject);
  TFmRemindPop* window = Show();
  SlideIn(window);
  ui::ComRef<IRawElementProviderSimple> provider = ProviderOf(window);

  // A Window control named by what the popup says, assertive.
  VARIANT value;
  ASSERT_EQ(provider->GetPropertyValue(30005 /* Name */, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::wstring(value.bstrVal), Spoken("健康提示", ProgramText()));
  ::VariantClear(&value);
  ASSERT_EQ(provider->GetPropertyValue(30003 /* ControlType */, &value), S_OK);
  EXPECT_EQ(value.lVal, 50032);  // Window
  ASSERT_EQ(provider->GetPropertyValue(30135 /* LiveSetting */, &value), S_OK);
  EXPECT_EQ(value.lVal, 2);  // Assertive
  ASSERT_EQ(provider->GetPropertyValue(30002 /* ProcessId */, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);                                 // the host's to answer
  ProviderOptions options = ProviderOptions_ClientSideProvider;  // overwritten by the call
  ASSERT_EQ(provider->get_ProviderOptions(&options), S_OK);
  EXPECT_EQ(options, ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);

  // The Window pattern, and no other.
  ui::ComRef<IUnknown> other;
  EXPECT_EQ(provider->GetPatternProvider(10000 /* Invoke */, other.put()), S_OK);
  EXPECT_FALSE(other);
  ui::ComRef<IUnknown> pattern;
  ASSERT_EQ(provider->GetPatternProvider(idlezarep::kWindowPattern, pattern.put()), S_OK);
  ASSERT_TRUE(pattern);
  ui::ComRef<idlezarep::IWindowProvider> windowPattern;
  ASSERT_EQ(pattern->QueryInterface(idlezarep::kIidWindowProvider, windowPattern.putVoid()), S_OK);
  BOOL flag = -1;
  const struct {
    const char* what;
    HRESULT (STDMETHODCALLTYPE idlezarep::IWindowProvider::*get)(BOOL*);
    BOOL expected;
  } flags[] = {{"CanMaximize", &idlezarep::IWindowProvider::get_CanMaximize, FALSE},
               {"CanMinimize", &idlezarep::IWindowProvider::get_CanMinimize, FALSE},
               {"IsModal", &idlezarep::IWindowProvider::get_IsModal, FALSE},
               {"IsTopmost", &idlezarep::IWindowProvider::get_IsTopmost, TRUE}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ((windowPattern.get()->*f.get)(&flag), S_OK);
    EXPECT_EQ(flag, f.expected);
  }
  EXPECT_NE(::GetWindowLongW(window->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);  // as it says
  idlezarep::WindowVisualState visual = idlezarep::WindowVisualState_Minimized;
  EXPECT_EQ(windowPattern->get_WindowVisualState(&visual), S_OK);
  EXPECT_EQ(visual, idlezarep::WindowVisualState_Normal);
  idlezarep::WindowInteractionState interaction = idlezarep::WindowInteractionState_NotResponding;
  EXPECT_EQ(windowPattern->get_WindowInteractionState(&interaction), S_OK);
  EXPECT_EQ(interaction, idlezarep::WindowInteractionState_ReadyForUserInteraction);
  EXPECT_EQ(windowPattern->WaitForInputIdle(100, &flag), S_OK);
  EXPECT_EQ(flag, TRUE);
  EXPECT_EQ(windowPattern->SetVisualState(idlezarep::WindowVisualState_Normal), S_OK);
  EXPECT_EQ(windowPattern->SetVisualState(idlezarep::WindowVisualState_Maximized), idlezarep::kUiaInvalidOperation);
  EXPECT_EQ(windowPattern->SetVisualState(idlezarep::WindowVisualState_Minimized), idlezarep::kUiaInvalidOperation);
  EXPECT_EQ(window->Height(), 117);

  // Close starts the slide-out, as a click on the background does.
  ASSERT_TRUE(window->tmrExit->Enabled());
  EXPECT_EQ(windowPattern->Close(), S_OK);
  EXPECT_FALSE(window->tmrShow->Enabled());
  EXPECT_TRUE(window->tmrHide->Enabled());
  EXPECT_TRUE(window->tmrExit->Enabled());
  EXPECT_EQ(window->Height(), 117);  // nothing else happened yet
  EXPECT_EQ(pop_->PopCount(), 1);
  SlideOut(window);
  PumpExceptTimers();
  ASSERT_TRUE(TFmRemindPop::AliveWindows().empty());
  EXPECT_EQ(pop_->PopCount(), 0);
  EXPECT_EQ(g_disconnected.size(), 1u);

  // Kept by a reader after the popup has gone, it answers "element not
  // available" and touches nothing.
  EXPECT_EQ(provider->get_ProviderOptions(&options), idlezarep::kUiaElementNotAvailable);
  EXPECT_EQ(provider->GetPropertyValue(30005, &value), idlezarep::kUiaElementNotAvailable);
  EXPECT_EQ(value.vt, VT_EMPTY);
  EXPECT_EQ(provider->GetPatternProvider(idlezarep::kWindowPattern, pattern.put()), idlezarep::kUiaElementNotAvailable);
  EXPECT_FALSE(pattern);
  ui::ComRef<IRawElementProviderSimple> host;
  EXPECT_EQ(provider->get_HostRawElementProvider(host.put()), idlezarep::kUiaElementNotAvailable);
  EXPECT_EQ(windowPattern->Close(), idlezarep::kUiaElementNotAvailable);
  EXPECT_EQ(windowPattern->get_IsTopmost(&flag), idlezarep::kUiaElementNotAvailable);
  EXPECT_EQ(windowPattern->SetVisualState(idlezarep::WindowVisualState_Normal), idlezarep::kUiaElementNotAvailable);
  EXPECT_EQ(windowPattern->WaitForInputIdle(0, &flag), idlezarep::kUiaElementNotAvailable);
  windowPattern.reset();
  provider.reset();
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::ComObject), objectsBefore);
}

// The window as readers that name windows see it, and the accessible
// object's answers to what is not its own.
TEST_F(PopupTest, ThePopupIsNamedByItsTitleAndItsObjectAnswersOnlyForItself) {
  // The definition's caption until ShowPop gives the title.
  TFmRemindPop* unshown = TFmRemindPop::CreatePop(*pop_, idlezarep::PopupScreen{});  // the primary monitor at 96 dpi
  wchar_t text[64] = L"";
  ::GetWindowTextW(unshown->Handle(), text, 64);
  EXPECT_EQ(std::wstring(text), L"FmRemindPop");
  delete unshown;
  TFmRemindPop* window = Show();
  HWND hwnd = window->Handle();
  ::GetWindowTextW(hwnd, text, 64);
  EXPECT_EQ(std::wstring(text), L"健康提示");
  EXPECT_EQ(::InternalGetWindowText(hwnd, text, 64), 4);

  // OBJID_CLIENT, sign-extended or, as some 64-bit callers send it, zero-extended.
  const LPARAM ids[] = {static_cast<LPARAM>(OBJID_CLIENT),
                        static_cast<LPARAM>(static_cast<ULONG_PTR>(static_cast<DWORD>(OBJID_CLIENT)))};
  for (const LPARAM id : ids) {
    SCOPED_TRACE(static_cast<unsigned long long>(id));
    const LRESULT answer = ::SendMessageW(hwnd, WM_GETOBJECT, 0, id);
    ASSERT_GT(answer, 0);
    ui::ComRef<IAccessible> object;
    ASSERT_EQ(::ObjectFromLresult(answer, kIidAccessible, 0, object.putVoid()), S_OK);
    VARIANT child;
    ::VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    VARIANT role;
    ASSERT_EQ(object->get_accRole(child, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_ALERT);
    // No children of its own.
    child.lVal = 1;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(child, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(object->get_accRole(child, &role), E_INVALIDARG);
    EXPECT_EQ(role.vt, VT_EMPTY);
    // No late binding, which would answer for the standard object.
    UINT count = 7;
    EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    ITypeInfo* info = nullptr;
    EXPECT_EQ(object->GetTypeInfo(0, 0, &info), E_NOTIMPL);
    EXPECT_EQ(info, nullptr);
    OLECHAR accName[] = L"accName";
    LPOLESTR names[] = {accName};
    DISPID dispid = 0;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid), E_NOTIMPL);
    DISPPARAMS none{};
    VARIANT result;
    ::VariantInit(&result);
    EXPECT_EQ(object->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
              E_NOTIMPL);
  }
}

ui::ComRef<idlezarep::IWindowProvider> WindowPatternOf(IRawElementProviderSimple* provider) {
  ui::ComRef<IUnknown> pattern;
  ui::ComRef<idlezarep::IWindowProvider> windowPattern;
  if (SUCCEEDED(provider->GetPatternProvider(idlezarep::kWindowPattern, pattern.put())) && pattern)
    pattern->QueryInterface(idlezarep::kIidWindowProvider, windowPattern.putVoid());
  return windowPattern;
}

// Readers that follow windows hear that the popup went: once per popup,
// while its provider still answers, whichever way it goes.
TEST_F(PopupTest, UiAutomationHearsOnceThatEachPopupClosed) {
  const UiaRecorder recorder;
  TFmRemindPop* first = Show(1, "健康提示", ProgramText());
  TFmRemindPop* second = Show(2, "健康提示", idlezarep::ReminderText(120));
  TFmRemindPop* third = Show(3, "健康提示", idlezarep::ReminderText(180));
  IRawElementProviderSimple* firstProvider = first->Announcer()->AutomationProvider();
  IRawElementProviderSimple* secondProvider = second->Announcer()->AutomationProvider();
  IRawElementProviderSimple* thirdProvider = third->Announcer()->AutomationProvider();
  SlideIn(first);
  SlideIn(second);
  SlideIn(third);
  EXPECT_TRUE(g_closed.empty()) << "closed while showing";

  // Its time over: the slide-out says nothing until the window goes.
  first->tmrExitTimer(*first->tmrExit);
  first->tmrHideTimer(*first->tmrHide);
  EXPECT_TRUE(g_closed.empty());
  SlideOut(first);
  PumpExceptTimers();
  // Dismissed by a reader through the Window pattern.
  ASSERT_EQ(WindowPatternOf(secondProvider)->Close(), S_OK);
  SlideOut(second);
  PumpExceptTimers();
  // Freed with its component, as at the program's end.
  TFmRemindPop::FreeWindowsOf(*pop_);
  ASSERT_TRUE(TFmRemindPop::AliveWindows().empty());

  const struct {
    IRawElementProviderSimple* provider;
    std::wstring name;
    std::size_t disconnectedBefore;
  } expected[] = {{firstProvider, Spoken("健康提示", ProgramText()), 0},
                  {secondProvider, Spoken("健康提示", idlezarep::ReminderText(120)), 1},
                  {thirdProvider, Spoken("健康提示", idlezarep::ReminderText(180)), 2}};
  ASSERT_EQ(g_closed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_closed[i].provider, expected[i].provider);
    EXPECT_EQ(g_closed[i].name, expected[i].name) << "the provider no longer answered";
    EXPECT_EQ(g_closed[i].disconnectedBefore, expected[i].disconnectedBefore) << "raised after it was let go";
  }
  EXPECT_EQ(g_disconnected, (std::vector<IRawElementProviderSimple*>{firstProvider, secondProvider, thirdProvider}));
}

// A reader asking the window's state hears "closing" from the moment the
// slide-out begins, however it begins.
TEST_F(PopupTest, ItsWindowIsClosingFromTheStartOfItsSlideOut) {
  using idlezarep::WindowInteractionState;
  constexpr WindowInteractionState kReady = idlezarep::WindowInteractionState_ReadyForUserInteraction,
                                   kClosing = idlezarep::WindowInteractionState_Closing;
  const struct {
    const char* how;
    std::function<void(TFmRemindPop*)> dismiss;
  } ways[] = {
      {"its time over", [](TFmRemindPop* w) { w->tmrExitTimer(*w->tmrExit); }},
      {"a click", [](TFmRemindPop* w) { w->pnl1Click(*w); }},
      {"a reader's Close", [](TFmRemindPop* w) { WindowPatternOf(w->Announcer()->AutomationProvider())->Close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    TFmRemindPop* window = Show();
    const ui::ComRef<idlezarep::IWindowProvider> pattern = WindowPatternOf(window->Announcer()->AutomationProvider());
    ASSERT_TRUE(pattern);
    const auto state = [&pattern] {
      WindowInteractionState value = idlezarep::WindowInteractionState_NotResponding;
      EXPECT_EQ(pattern->get_WindowInteractionState(&value), S_OK);
      return value;
    };
    EXPECT_EQ(state(), kReady) << "0 pixels high";
    window->tmrShowTimer(*window->tmrShow);
    EXPECT_EQ(state(), kReady) << "sliding in";
    SlideIn(window);
    EXPECT_EQ(state(), kReady) << "holding";
    way.dismiss(window);
    EXPECT_EQ(state(), kClosing) << "the slide-out begun";
    window->tmrHideTimer(*window->tmrHide);
    EXPECT_EQ(state(), kClosing) << "sliding out";
    SlideOut(window);
    PumpExceptTimers();
    WindowInteractionState gone = kReady;
    EXPECT_EQ(pattern->get_WindowInteractionState(&gone), idlezarep::kUiaElementNotAvailable) << "gone";
  }
}

// What the Window pattern's Close runs can throw (a timer that cannot be
// had); nothing may unwind into UI Automation, which would end the
// program: the provider answers E_FAIL and goes on answering.
TEST_F(PopupTest, AProviderWhoseCloseThrowsAnswersFailure) {
  TFmRemindPop* window = Show();
  int closes = 0;
  ui::ComRef<idlezarep::AlertAutomationProvider> provider(new idlezarep::AlertAutomationProvider(
      window->Handle(), L"健康提示",
      [&closes] {
        ++closes;
        throw std::runtime_error("Not enough timers available.");
      },
      []() -> bool { throw std::bad_alloc(); }));
  const ui::ComRef<idlezarep::IWindowProvider> pattern = WindowPatternOf(provider.get());
  ASSERT_TRUE(pattern);
  EXPECT_EQ(pattern->Close(), E_FAIL);
  EXPECT_EQ(pattern->Close(), E_FAIL);
  EXPECT_EQ(closes, 2);
  idlezarep::WindowInteractionState state = idlezarep::WindowInteractionState_Running;
  EXPECT_EQ(pattern->get_WindowInteractionState(&state), E_FAIL);
  BOOL topmost = FALSE;
  EXPECT_EQ(pattern->get_IsTopmost(&topmost), S_OK);
  EXPECT_EQ(topmost, TRUE);
  provider->Disconnect();
}

// A standard object whose every answer throws, in place of the system's.
class ThrowingStandardObject final : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != kIidAccessible) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch**) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch**) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT, BSTR*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT, VARIANT*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE accLocation(long*, long*, long*, long*, VARIANT) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT*) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { throw std::bad_alloc(); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { throw std::bad_alloc(); }

 private:
  ~ThrowingStandardObject() = default;
  ULONG references_ = 1;
};

// The same for Active Accessibility: what the standard object answers for
// the alert may throw; the alert answers E_FAIL, and its own answers stand.
TEST_F(PopupTest, AnAlertOverAThrowingStandardObjectAnswersFailure) {
  ui::ComRef<idlezarep::AlertAccessible> alert(
      idlezarep::AlertAccessible::Create(ui::ComRef<IAccessible>(new ThrowingStandardObject), L"健康提示"));
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT out;
  ::VariantInit(&out);
  long left = 0, top = 0, width = 0, height = 0, count = 0;
  IDispatch* parent = nullptr;
  BSTR text = nullptr;
  EXPECT_EQ(alert->accLocation(&left, &top, &width, &height, self), E_FAIL);
  EXPECT_EQ(alert->get_accParent(&parent), E_FAIL);
  EXPECT_EQ(alert->get_accChildCount(&count), E_FAIL);
  EXPECT_EQ(alert->get_accState(self, &out), E_FAIL);
  EXPECT_EQ(alert->get_accValue(self, &text), E_FAIL);
  EXPECT_EQ(alert->accNavigate(NAVDIR_NEXT, self, &out), E_FAIL);
  EXPECT_EQ(alert->accHitTest(0, 0, &out), E_FAIL);
  EXPECT_EQ(alert->accDoDefaultAction(self), E_FAIL);
  EXPECT_EQ(alert->get_accFocus(&out), E_FAIL);
  ASSERT_EQ(alert->get_accName(self, &text), S_OK);
  EXPECT_EQ(std::wstring(text), L"健康提示");
  ::SysFreeString(text);
  ASSERT_EQ(alert->get_accRole(self, &out), S_OK);
  EXPECT_EQ(out.lVal, ROLE_SYSTEM_ALERT);
  alert->Disconnect();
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

TEST_F(PopupTest, WithAnimationsOffItIsAnnouncedAtFullHeight) {
  const AnimationsOff off;
  const UiaRecorder recorder;
  TFmRemindPop* window = Show();
  EXPECT_TRUE(g_raised.empty());
  SlideIn(window);
  ASSERT_EQ(g_raised.size(), 2u);
  for (const Raised& r : g_raised) EXPECT_EQ(r.height, 117);
}

// The theme switched while a popup shows: Windows tells every top-level
// window (WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST, WM_SYSCOLORCHANGE),
// and the popup is drawn again as a new one would be.
TEST_F(PopupTest, HighContrastSwitchedWhileItShowsRepaintsItInTheNewColours) {
  const SystemColors theme{{COLOR_WINDOW, RGB(0, 0, 0)},
                           {COLOR_WINDOWTEXT, RGB(255, 255, 0)},
                           {COLOR_HOTLIGHT, RGB(0, 255, 255)},
                           {COLOR_WINDOWFRAME, RGB(255, 255, 255)}};
  const std::uint32_t black = Rgb(0, 0, 0), yellow = Rgb(255, 255, 0), white = Rgb(255, 255, 255);
  ::SetCursorPos(0, 0);  // far from the popups: no text drawn hovered
  const auto capture = [](TFmRemindPop* w) {
    ::UpdateWindow(w->Handle());
    return Capture(w->Handle(), 300, 117);
  };
  TFmRemindPop* window = Show();
  SlideIn(window);
  const Pixels plain = capture(window);
  ASSERT_EQ(plain.At(150, 2), AsPixel(0x00FFCC99));  // the gradient's first row

  ui::SetHighContrastHook([] { return true; });
  ::SendMessageW(window->Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  EXPECT_TRUE(window->HighContrast());
  Pixels p = capture(window);
  int yellowText = 0;
  for (int y = 0; y < 117; ++y)
    for (int x = 0; x < 300; ++x) yellowText += p.At(x, y) == yellow;
  EXPECT_GT(yellowText, 240);
  for (const auto& [x, y] : {std::pair{0, 0}, {299, 60}, {150, 116}}) EXPECT_EQ(p.At(x, y), white) << x << "," << y;
  for (const auto& [x, y] : {std::pair{4, 60}, {295, 100}, {150, 112}}) EXPECT_EQ(p.At(x, y), black) << x << "," << y;

  // And back: exactly as it was.
  ui::SetHighContrastHook(nullptr);
  ::SendMessageW(window->Handle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_FALSE(window->HighContrast());
  p = capture(window);
  EXPECT_EQ(p.data, plain.data);

  // A popup opened in high contrast has its gradient and bar drawn when the theme goes.
  ui::SetHighContrastHook([] { return true; });
  TFmRemindPop* contrast = Show(0, "健康提示", ProgramText());
  SlideIn(contrast);
  ui::SetHighContrastHook(nullptr);
  ::SendMessageW(contrast->Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  p = capture(contrast);
  EXPECT_EQ(p.data, plain.data);
}

}  // namespace
}  // namespace popup_test
