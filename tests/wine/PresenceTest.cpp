// Whether someone may be disturbed, as the system tells it: the shell's
// answers through a stand-in for the function looked up in shell32, and
// the registrations for the display's state and the session's changes,
// against stand-ins for a Windows that refuses them and against Wine.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <wtsapi32.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "DisplayNotifications.h"
#include "DoNotDisturb.h"
#include "SessionNotifications.h"
#include "SessionStandIn.h"
#include "SessionState.h"
#include "ui/Handles.h"

namespace {

using idlezarep::BusyReason;
using idlezarep::DisplayNotifications;
using idlezarep::DisplayState;

QUERY_USER_NOTIFICATION_STATE shellState = QUNS_ACCEPTS_NOTIFICATIONS;
HRESULT shellResult = S_OK;
HRESULT WINAPI StandInShell(QUERY_USER_NOTIFICATION_STATE* state) {
  *state = shellState;
  return shellResult;
}

// Our own look at the foreground, stood in: whether a window covers its
// monitor, and how often it was asked.
bool foregroundCovers = false;
int foregroundAsked = 0;
bool StandInForeground() {
  ++foregroundAsked;
  return foregroundCovers;
}

TEST(ShellBusyReason, EveryAnswerOfTheShell) {
  const struct {
    const char* what;
    int state;
    HRESULT result;
    BusyReason reason;
  } cases[] = {
      {"not present: locked, a screen saver, another user", QUNS_NOT_PRESENT, S_OK, BusyReason::Hard},
      {"busy: a full-screen program", QUNS_BUSY, S_OK, BusyReason::Soft},
      {"full-screen Direct3D", QUNS_RUNNING_D3D_FULL_SCREEN, S_OK, BusyReason::Hard},
      {"presentation mode", QUNS_PRESENTATION_MODE, S_OK, BusyReason::Hard},
      {"accepts notifications", QUNS_ACCEPTS_NOTIFICATIONS, S_OK, BusyReason::None},
      {"quiet time", QUNS_QUIET_TIME, S_OK, BusyReason::Soft},
      {"an immersive app", QUNS_APP, S_OK, BusyReason::Soft},
      {"a value before the first", 0, S_OK, BusyReason::None},
      {"a value after the last", 8, S_OK, BusyReason::None},
      {"the query failed, whatever it wrote", QUNS_NOT_PRESENT, E_FAIL, BusyReason::None},
  };
  // With a window in front that covers its monitor, as a full-screen program's does.
  foregroundCovers = true;
  for (const auto& c : cases) {
    shellState = static_cast<QUERY_USER_NOTIFICATION_STATE>(c.state);
    shellResult = c.result;
    EXPECT_EQ(idlezarep::ShellBusyReason(StandInShell, StandInForeground), c.reason) << c.what;
  }
  EXPECT_EQ(idlezarep::ShellBusyReason(nullptr), BusyReason::None) << "shell32 without the function";
  // Wine's shell32 has it, and always accepts notifications.
  EXPECT_EQ(idlezarep::ShellBusyReason(), BusyReason::None);
}

// The shell's "busy" and "app" count only where a window in front covers
// its monitor: an overlay keeps the shell at "busy" on an empty desktop, and
// the Start menu makes it say "app". Its other answers stand on their own,
// without asking the foreground.
TEST(ShellBusyReason, BusyAndAppCountOnlyWhereTheForegroundAgrees) {
  const struct {
    const char* what;
    int state;
    bool covers;
    BusyReason reason;
    int asked;
  } cases[] = {
      {"busy, a full-screen window in front", QUNS_BUSY, true, BusyReason::Soft, 1},
      {"busy, an empty desktop or an ordinary window", QUNS_BUSY, false, BusyReason::None, 1},
      {"app, a Store app over the monitor", QUNS_APP, true, BusyReason::Soft, 1},
      {"app, the Start menu or nothing over the monitor", QUNS_APP, false, BusyReason::None, 1},
      {"full-screen Direct3D, nothing covering", QUNS_RUNNING_D3D_FULL_SCREEN, false, BusyReason::Hard, 0},
      {"presentation mode, nothing covering", QUNS_PRESENTATION_MODE, false, BusyReason::Hard, 0},
      {"not present, nothing covering", QUNS_NOT_PRESENT, false, BusyReason::Hard, 0},
      {"quiet time, nothing covering", QUNS_QUIET_TIME, false, BusyReason::Soft, 0},
      {"accepts notifications, a window covering", QUNS_ACCEPTS_NOTIFICATIONS, true, BusyReason::None, 0},
  };
  shellResult = S_OK;
  for (const auto& c : cases) {
    shellState = static_cast<QUERY_USER_NOTIFICATION_STATE>(c.state);
    foregroundCovers = c.covers;
    foregroundAsked = 0;
    EXPECT_EQ(idlezarep::ShellBusyReason(StandInShell, StandInForeground), c.reason) << c.what;
    EXPECT_EQ(foregroundAsked, c.asked) << c.what;
  }
  // No look at the foreground at all: the shell's busy answer alone holds nothing.
  shellState = QUNS_BUSY;
  EXPECT_EQ(idlezarep::ShellBusyReason(StandInShell, nullptr), BusyReason::None);
}

// A window to register, owned by the test.
ui::WindowHandle TestWindow() {
  return ui::WindowHandle(
      ::CreateWindowExW(0, L"STATIC", L"presence", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
}

std::vector<GUID> registered;
std::vector<GUID> refused;
HPOWERNOTIFY StandInRegistration(HWND, const GUID& setting) {
  registered.push_back(setting);
  for (const GUID& r : refused)
    if (::IsEqualGUID(r, setting)) return nullptr;
  return reinterpret_cast<HPOWERNOTIFY>(static_cast<INT_PTR>(registered.size()));
}
HPOWERNOTIFY RegistrationIntoSetting(HWND window, const GUID& setting) {
  registered.push_back(setting);
  return idlezarep::RegisterForPowerSetting(window, setting);
}

// A POWERBROADCAST_SETTING as the system writes it: the setting, the data's
// length and the data.
class PowerSetting {
 public:
  PowerSetting(const GUID& setting, DWORD value, DWORD length = sizeof(DWORD)) {
    auto* head = reinterpret_cast<POWERBROADCAST_SETTING*>(buffer_);
    head->PowerSetting = setting;
    head->DataLength = length;
    std::memcpy(head->Data, &value, sizeof value);
  }
  LPARAM lParam() const { return reinterpret_cast<LPARAM>(buffer_); }

 private:
  alignas(POWERBROADCAST_SETTING) unsigned char buffer_[sizeof(POWERBROADCAST_SETTING) + 16] = {};
};

TEST(DisplayNotifications, TheSessionsDisplayOrElseTheConsoles) {
  const ui::WindowHandle window = TestWindow();
  ASSERT_TRUE(window);
  registered.clear();
  refused.clear();
  {
    const DisplayNotifications display(window.get(), StandInRegistration);
    EXPECT_EQ(display.Setting(), &idlezarep::kSessionDisplayStatus);
    EXPECT_EQ(registered.size(), 1u);
  }
  registered.clear();
  refused = {idlezarep::kSessionDisplayStatus};
  {
    const DisplayNotifications display(window.get(), StandInRegistration);
    EXPECT_EQ(display.Setting(), &idlezarep::kConsoleDisplayState);
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_TRUE(::IsEqualGUID(registered[0], idlezarep::kSessionDisplayStatus));
    EXPECT_TRUE(::IsEqualGUID(registered[1], idlezarep::kConsoleDisplayState));
    const PowerSetting off(idlezarep::kConsoleDisplayState, 0), sessionOff(idlezarep::kSessionDisplayStatus, 0);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), DisplayState::Off);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, sessionOff.lParam()), std::nullopt)
        << "only the setting registered for";
  }
  // Windows 7 knows neither setting.
  registered.clear();
  refused = {idlezarep::kSessionDisplayStatus, idlezarep::kConsoleDisplayState};
  {
    const DisplayNotifications display(window.get(), StandInRegistration);
    EXPECT_EQ(display.Setting(), nullptr);
    EXPECT_EQ(registered.size(), 2u);
    const PowerSetting off(idlezarep::kSessionDisplayStatus, 0);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), std::nullopt);
  }
  // The system's own registration (Wine accepts every setting).
  registered.clear();
  refused.clear();
  const DisplayNotifications display(window.get(), RegistrationIntoSetting);
  EXPECT_EQ(display.Setting(), &idlezarep::kSessionDisplayStatus);
}

TEST(DisplayNotifications, OnlyAWellFormedChangeOfTheSettingIsAState) {
  const ui::WindowHandle window = TestWindow();
  ASSERT_TRUE(window);
  const DisplayNotifications display(window.get(), RegistrationIntoSetting);
  ASSERT_EQ(display.Setting(), &idlezarep::kSessionDisplayStatus);
  const GUID& session = idlezarep::kSessionDisplayStatus;
  const GUID monitorPowerOn = {0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};
  const struct {
    const char* what = nullptr;
    WPARAM event = 0;
    PowerSetting setting;
    std::optional<DisplayState> state;
  } cases[] = {
      {"off", PBT_POWERSETTINGCHANGE, {session, 0}, DisplayState::Off},
      {"on", PBT_POWERSETTINGCHANGE, {session, 1}, DisplayState::On},
      {"dimmed", PBT_POWERSETTINGCHANGE, {session, 2}, DisplayState::Dimmed},
      {"a value that names no state", PBT_POWERSETTINGCHANGE, {session, 3}, std::nullopt},
      {"eight bytes of data", PBT_POWERSETTINGCHANGE, {session, 0, 8}, std::nullopt},
      {"one byte of data", PBT_POWERSETTINGCHANGE, {session, 0, 1}, std::nullopt},
      {"no data", PBT_POWERSETTINGCHANGE, {session, 0, 0}, std::nullopt},
      {"the console's setting", PBT_POWERSETTINGCHANGE, {idlezarep::kConsoleDisplayState, 0}, std::nullopt},
      {"another setting", PBT_POWERSETTINGCHANGE, {monitorPowerOn, 0}, std::nullopt},
      {"another power event", PBT_APMRESUMEAUTOMATIC, {session, 0}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(display.StateFrom(c.event, c.setting.lParam()), c.state) << c.what;
  EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, 0), std::nullopt) << "no setting at all";
}

// Any program can post WM_POWERBROADCAST with any lParam: one that leads
// nowhere (another process sent 0x41414140) or into a page that cannot be
// read is no state, and reading it does not fault.
TEST(DisplayNotifications, APointerThatLeadsNowhereIsNoState) {
  const ui::WindowHandle window = TestWindow();
  ASSERT_TRUE(window);
  const DisplayNotifications display(window.get(), RegistrationIntoSetting);
  ASSERT_EQ(display.Setting(), &idlezarep::kSessionDisplayStatus);
  // A setting that ends where the readable memory ends: its value is cut off.
  SYSTEM_INFO system{};
  ::GetSystemInfo(&system);
  auto* pages = static_cast<unsigned char*>(
      ::VirtualAlloc(nullptr, 2 * system.dwPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  DWORD old = 0;
  ASSERT_TRUE(::VirtualProtect(pages + system.dwPageSize, system.dwPageSize, PAGE_NOACCESS, &old));
  const PowerSetting off(idlezarep::kSessionDisplayStatus, 0);
  unsigned char* cut = pages + system.dwPageSize - offsetof(POWERBROADCAST_SETTING, Data);
  std::memcpy(cut, reinterpret_cast<const void*>(off.lParam()), offsetof(POWERBROADCAST_SETTING, Data));
  unsigned char* whole = pages + system.dwPageSize - sizeof(POWERBROADCAST_SETTING) - 16;
  std::memcpy(whole, reinterpret_cast<const void*>(off.lParam()), sizeof(POWERBROADCAST_SETTING));
  for (const LPARAM forged : {static_cast<LPARAM>(0x41414140), static_cast<LPARAM>(1),
                              reinterpret_cast<LPARAM>(pages + system.dwPageSize), reinterpret_cast<LPARAM>(cut)})
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, forged), std::nullopt) << std::hex << forged;
  EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(whole)), DisplayState::Off)
      << "a setting right before the unreadable page";
  ::VirtualFree(pages, 0, MEM_RELEASE);
}

// Windows 8 and later: the state comes from powrprof's callback, on a
// thread of Windows', at once after the registration and at each change.
// Wine's callback never comes, so a stand-in registers it and calls it from
// threads of its own, as Windows does.
struct StandInPower {
  static inline std::vector<GUID> asked;
  static inline std::vector<GUID> refused;
  static inline idlezarep::PowerSettingSubscription subscription{};
  static inline int unregistered = 0;
  static inline std::optional<DWORD> atOnce;  // a state called back inside the registration
  static DWORD WINAPI Register(LPCGUID setting, DWORD flags, HANDLE recipient, PHPOWERNOTIFY handle) {
    asked.push_back(*setting);
    if (flags != idlezarep::kDeviceNotifyCallback) return ERROR_INVALID_PARAMETER;
    for (const GUID& r : refused)
      if (::IsEqualGUID(r, *setting)) return ERROR_INVALID_PARAMETER;
    subscription = *static_cast<const idlezarep::PowerSettingSubscription*>(recipient);
    *handle = reinterpret_cast<HPOWERNOTIFY>(static_cast<INT_PTR>(0x5E77));
    if (atOnce) Call(*setting, *atOnce);
    return ERROR_SUCCESS;
  }
  static DWORD WINAPI Unregister(HPOWERNOTIFY handle) {
    if (handle == reinterpret_cast<HPOWERNOTIFY>(static_cast<INT_PTR>(0x5E77))) ++unregistered;
    return ERROR_SUCCESS;
  }
  // The callback as Windows calls it: from another thread, with a setting
  // that lives only during the call.
  static void Call(const GUID& setting, DWORD value, DWORD length = sizeof(DWORD),
                   ULONG type = PBT_POWERSETTINGCHANGE) {
    std::thread windows([&] {
      const PowerSetting given(setting, value, length);
      subscription.callback(subscription.context, type, reinterpret_cast<void*>(given.lParam()));
    });
    windows.join();
  }
  static idlezarep::PowerCallbacks Callbacks() { return {Register, Unregister}; }
  static void Reset() {
    asked.clear();
    refused.clear();
    subscription = {};
    unregistered = 0;
    atOnce.reset();
  }
};

// The wake-ups the callback posted to the window since the last look.
int TakeWakeUps(HWND window) {
  int count = 0;
  MSG msg;
  while (
      ::PeekMessageW(&msg, window, idlezarep::kDisplayCallbackMessage, idlezarep::kDisplayCallbackMessage, PM_REMOVE))
    ++count;
  return count;
}

TEST(DisplayNotifications, TheCallbackIsTheStateAndTheMessagesAreNotBelieved) {
  const ui::WindowHandle window = TestWindow();
  ASSERT_TRUE(window);
  const GUID& session = idlezarep::kSessionDisplayStatus;
  StandInPower::Reset();
  StandInPower::atOnce = 1;  // on
  {
    DisplayNotifications display(window.get(), RegistrationIntoSetting, StandInPower::Callbacks());
    EXPECT_EQ(display.CallbackSetting(), &session);
    ASSERT_EQ(StandInPower::asked.size(), 1u);
    EXPECT_TRUE(display.CallbackSpoke());
    EXPECT_EQ(TakeWakeUps(window.get()), 1);
    EXPECT_EQ(display.TakeCallbackState(), DisplayState::On);
    EXPECT_EQ(display.TakeCallbackState(), std::nullopt) << "taken once";

    // From now on a window message is no state, however well formed.
    const PowerSetting off(session, 0);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), std::nullopt);

    // A wake-up another program posts brings nothing.
    ASSERT_TRUE(::PostMessageW(window.get(), idlezarep::kDisplayCallbackMessage, 0, 0));
    EXPECT_EQ(TakeWakeUps(window.get()), 1);
    EXPECT_EQ(display.TakeCallbackState(), std::nullopt);

    const struct {
      const char* what;
      GUID setting;
      DWORD value, length;
      ULONG type;
      std::optional<DisplayState> state;
    } cases[] = {
        {"off", session, 0, sizeof(DWORD), PBT_POWERSETTINGCHANGE, DisplayState::Off},
        {"dimmed", session, 2, sizeof(DWORD), PBT_POWERSETTINGCHANGE, DisplayState::Dimmed},
        {"off again: a change all the same", session, 0, sizeof(DWORD), PBT_POWERSETTINGCHANGE, DisplayState::Off},
        {"on", session, 1, sizeof(DWORD), PBT_POWERSETTINGCHANGE, DisplayState::On},
        {"no state", session, 3, sizeof(DWORD), PBT_POWERSETTINGCHANGE, std::nullopt},
        {"eight bytes", session, 0, 8, PBT_POWERSETTINGCHANGE, std::nullopt},
        {"the console's setting", idlezarep::kConsoleDisplayState, 0, sizeof(DWORD), PBT_POWERSETTINGCHANGE,
         std::nullopt},
        {"another event", session, 0, sizeof(DWORD), PBT_APMSUSPEND, std::nullopt},
    };
    for (const auto& c : cases) {
      StandInPower::Call(c.setting, c.value, c.length, c.type);
      EXPECT_EQ(TakeWakeUps(window.get()), c.state ? 1 : 0) << c.what;
      EXPECT_EQ(display.TakeCallbackState(), c.state) << c.what;
    }
    // Two changes before the window looks: the latest counts, once.
    StandInPower::Call(session, 0);
    StandInPower::Call(session, 2);
    EXPECT_EQ(TakeWakeUps(window.get()), 2);
    EXPECT_EQ(display.TakeCallbackState(), DisplayState::Dimmed);
    EXPECT_EQ(display.TakeCallbackState(), std::nullopt);
  }
  EXPECT_EQ(StandInPower::unregistered, 1);

  // Where the session's setting is refused, the console's; a callback that
  // has not spoken yet leaves the window's messages believed.
  StandInPower::Reset();
  StandInPower::refused = {session};
  {
    DisplayNotifications display(window.get(), RegistrationIntoSetting, StandInPower::Callbacks());
    EXPECT_EQ(display.CallbackSetting(), &idlezarep::kConsoleDisplayState);
    EXPECT_FALSE(display.CallbackSpoke());
    const PowerSetting off(session, 0);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), DisplayState::Off);
    EXPECT_EQ(display.TakeCallbackState(), std::nullopt);
    StandInPower::Call(idlezarep::kConsoleDisplayState, 1);
    EXPECT_EQ(TakeWakeUps(window.get()), 1);
    EXPECT_EQ(display.TakeCallbackState(), DisplayState::On);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), std::nullopt);
  }
  // Windows 7: no callback at all.
  StandInPower::Reset();
  {
    DisplayNotifications display(window.get(), RegistrationIntoSetting, idlezarep::PowerCallbacks{});
    EXPECT_EQ(display.CallbackSetting(), nullptr);
    const PowerSetting off(session, 0);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), DisplayState::Off);
  }
  // Wine's own: it takes the registration and never calls back.
  {
    DisplayNotifications display(window.get(), RegistrationIntoSetting);
    EXPECT_FALSE(display.CallbackSpoke());
    const PowerSetting off(session, 0);
    EXPECT_EQ(display.StateFrom(PBT_POWERSETTINGCHANGE, off.lParam()), DisplayState::Off);
  }
}

int registerCalls = 0, refusals = 0;
std::vector<HWND> unregistered;
DWORD flagsAsked = 0xFFFF;
BOOL WINAPI StandInSessionRegister(HWND, DWORD flags) {
  ++registerCalls;
  flagsAsked = flags;
  if (refusals > 0) {
    --refusals;
    ::SetLastError(RPC_S_INVALID_BINDING);
    return FALSE;
  }
  return TRUE;
}
BOOL WINAPI StandInSessionUnregister(HWND window) {
  unregistered.push_back(window);
  return TRUE;
}

// Early at logon the session service may not be ready: the registration is
// tried again until it succeeds, and undone once.
TEST(SessionNotifications, ARefusedRegistrationIsTriedAgain) {
  const ui::WindowHandle window = TestWindow();
  ASSERT_TRUE(window);
  const idlezarep::SessionRegistration standIn{StandInSessionRegister, StandInSessionUnregister};
  registerCalls = 0;
  refusals = 2;
  unregistered.clear();
  {
    idlezarep::SessionNotifications session(window.get(), standIn);
    EXPECT_FALSE(session.Registered());
    EXPECT_EQ(flagsAsked, static_cast<DWORD>(NOTIFY_FOR_THIS_SESSION));
    EXPECT_FALSE(session.Retry());
    EXPECT_TRUE(session.Retry());
    EXPECT_TRUE(session.Retry());
    EXPECT_EQ(registerCalls, 3) << "a registration that holds is not made again";
  }
  EXPECT_EQ(unregistered, std::vector<HWND>{window.get()});

  refusals = 100;
  unregistered.clear();
  { const idlezarep::SessionNotifications session(window.get(), standIn); }
  EXPECT_TRUE(unregistered.empty()) << "nothing to undo";

  // wtsapi32 as Wine has it.
  const idlezarep::SessionRegistration system = idlezarep::SystemSessionRegistration();
  ASSERT_NE(system.registerWindow, nullptr);
  ASSERT_NE(system.unregisterWindow, nullptr);
  const idlezarep::SessionNotifications session(window.get());
  EXPECT_TRUE(session.Registered());
}

// The session's state as the session service answers, with Windows 7's
// lock flag the other way round. The check tool shows this same reading.
TEST(SessionState, TheLockFlagAndWindows7) {
  using idlezarep::SessionLock;
  using Outcome = idlezarep::SessionStateAnswer::Outcome;
  const struct {
    const char* what;
    LONG flags;
    DWORD major, minor;
    bool versionKnown;
    SessionLock lock;
    bool windows7;
  } cases[] = {
      {"Windows 10, 0: locked", 0, 10, 0, true, SessionLock::Locked, false},
      {"Windows 10, 1: not locked", 1, 10, 0, true, SessionLock::Unlocked, false},
      {"Windows 8, 0: locked", 0, 6, 2, true, SessionLock::Locked, false},
      {"Windows 7, 0: not locked", 0, 6, 1, true, SessionLock::Unlocked, true},
      {"Windows 7, 1: locked", 1, 6, 1, true, SessionLock::Locked, true},
      {"Windows Vista's numbers are no Windows 7", 1, 6, 0, true, SessionLock::Unlocked, false},
      {"the version unknown: as documented", 0, 6, 1, false, SessionLock::Locked, false},
      {"WTS_SESSIONSTATE_UNKNOWN", -1, 10, 0, true, SessionLock::Unknown, false},
      {"WTS_SESSIONSTATE_UNKNOWN on Windows 7", -1, 6, 1, true, SessionLock::Unknown, true},
      {"another value", 2, 6, 1, true, SessionLock::Unknown, true},
  };
  for (const auto& c : cases) {
    wintest::ResetStandInSession();
    wintest::SessionAnswer& answer = wintest::StandInSession();
    answer.flags = c.flags;
    answer.major = c.major;
    answer.minor = c.minor;
    answer.versionKnown = c.versionKnown;
    const idlezarep::SessionStateAnswer session = idlezarep::AskSessionState(wintest::StandInSessionService());
    EXPECT_EQ(session.outcome, Outcome::Answered) << c.what;
    EXPECT_EQ(session.lock, c.lock) << c.what;
    EXPECT_EQ(session.windows7, c.windows7) << c.what;
    EXPECT_EQ(session.flags, c.flags) << c.what;
    EXPECT_EQ(session.sessionId, 3u) << c.what;
    EXPECT_EQ(wintest::StandInSessionReleases(), 1) << c.what;
  }
}

TEST(SessionState, ConnectedDisconnectedAndAnswersThatSayNothing) {
  using Outcome = idlezarep::SessionStateAnswer::Outcome;
  const struct {
    const char* what = nullptr;
    wintest::SessionAnswer answer;
    Outcome outcome = Outcome::Missing;
    bool disconnected = false;
    int releases = 0;
  } cases[] = {
      {"active", {.state = WTSActive}, Outcome::Answered, false, 1},
      {"disconnected", {.state = WTSDisconnected}, Outcome::Answered, true, 1},
      {"failed", {.succeeds = false, .error = RPC_S_INVALID_BINDING}, Outcome::Failed, false, 0},
      {"another level", {.level = 2}, Outcome::Malformed, false, 1},
      {"too short",
       {.bytes = sizeof(idlezarep::WtsInfoEx) - 1, .state = WTSDisconnected},
       Outcome::Malformed,
       false,
       1},
  };
  for (const auto& c : cases) {
    wintest::ResetStandInSession();
    wintest::StandInSession() = c.answer;
    const idlezarep::SessionStateAnswer session = idlezarep::AskSessionState(wintest::StandInSessionService());
    EXPECT_EQ(session.outcome, c.outcome) << c.what;
    EXPECT_EQ(session.Disconnected(), c.disconnected) << c.what;
    EXPECT_EQ(wintest::StandInSessionReleases(), c.releases) << c.what;
    if (c.outcome == Outcome::Failed) {
      EXPECT_EQ(session.error, static_cast<DWORD>(RPC_S_INVALID_BINDING));
    }
  }
  // Neither function: nothing asked.
  EXPECT_EQ(idlezarep::AskSessionState({}).outcome, Outcome::Missing);
  // Wine's own wtsapi32 has the function, and does not know the question.
  const idlezarep::SessionStateAnswer wine = idlezarep::AskSessionState();
  EXPECT_EQ(wine.outcome, Outcome::Failed);
}

}  // namespace
