#include "Watch.h"

#include <windows.h>
#include <wtsapi32.h>

#include <atomic>
#include <memory>

#include "DisplayNotifications.h"
#include "LastInput.h"
#include "Output.h"
#include "PauseFacts.h"
#include "PresenceFacts.h"
#include "ProgramFacts.h"
#include "QuietFacts.h"
#include "SessionNotifications.h"
#include "SystemClocks.h"
#include "ui/UtilityWindow.h"

namespace check {

namespace {

// Input and the clocks are read every second, the call sources (the camera's
// monitor can take half a second), the running copy's pause and Windows' quiet
// every five.
constexpr UINT_PTR kClockTimer = 1, kCallTimer = 2, kEndTimer = 3;
constexpr UINT kClockIntervalMs = 1000, kCallIntervalMs = 5000;
// Input after at least this long without any is news: a minute without
// input is an idle minute to the program.
constexpr std::uint32_t kPauseMs = 60000;
// A gap between two clock readings this much longer than their interval,
// while the computer did not sleep, means this process was stopped (Modern
// Standby stops desktop programs) or the machine was frozen.
constexpr std::uint64_t kFrozenSlackMs = 5000;

std::string Now() {
  SYSTEMTIME time{};
  ::GetLocalTime(&time);
  return Format("%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
}

const char* SessionChangeName(WPARAM code) {
  switch (code) {
    case WTS_CONSOLE_CONNECT:
      return "WTS_CONSOLE_CONNECT";
    case WTS_CONSOLE_DISCONNECT:
      return "WTS_CONSOLE_DISCONNECT";
    case WTS_REMOTE_CONNECT:
      return "WTS_REMOTE_CONNECT";
    case WTS_REMOTE_DISCONNECT:
      return "WTS_REMOTE_DISCONNECT";
    case WTS_SESSION_LOGON:
      return "WTS_SESSION_LOGON";
    case WTS_SESSION_LOGOFF:
      return "WTS_SESSION_LOGOFF";
    case WTS_SESSION_LOCK:
      return "WTS_SESSION_LOCK";
    case WTS_SESSION_UNLOCK:
      return "WTS_SESSION_UNLOCK";
    case WTS_SESSION_REMOTE_CONTROL:
      return "WTS_SESSION_REMOTE_CONTROL";
    default:
      return "another change";
  }
}

const char* SessionChangeText(WPARAM code) {
  switch (code) {
    case WTS_SESSION_LOCK:
      return "locked";
    case WTS_SESSION_UNLOCK:
      return "unlocked";
    case WTS_CONSOLE_DISCONNECT:
    case WTS_REMOTE_DISCONNECT:
      return "session disconnected";
    case WTS_CONSOLE_CONNECT:
    case WTS_REMOTE_CONNECT:
      return "session connected";
    default:
      return "session changed";
  }
}

const char* PowerEventText(WPARAM event) {
  switch (event) {
    case PBT_APMSUSPEND:
      return "going to sleep";
    case PBT_APMRESUMEAUTOMATIC:
      return "woke up";
    case PBT_APMRESUMESUSPEND:
      return "woke up by the person";
    default:
      return nullptr;
  }
}

class Watcher {
 public:
  explicit Watcher(int minutes) : minutes_(minutes) {}

  int Run() {
    if (!window_.Create([this](ui::Message& message) { OnMessage(message); })) {
      WriteLine("The watch could not start: no window for the system's notifications.");
      return 1;
    }
    watchWindow = window_.Handle();
    WriteLine(
        Format("Watching for %d minute%s from %s; Ctrl-C ends it.", minutes_, minutes_ == 1 ? "" : "s", Now().c_str()));
    // The program's own registrations: what they deliver is what it counts.
    const idlezarep::SessionRegistration wts = idlezarep::SystemSessionRegistration();
    const idlezarep::SessionNotifications sessions(window_.Handle(), wts);
    const DWORD sessionError = sessions.Registered() ? 0 : ::GetLastError();
    Fact("Lock and unlock",
         !wts.registerWindow     ? std::string(kNotAvailable)
         : sessions.Registered() ? "watched"
                                 : "not watched",
         "WTSRegisterSessionNotification",
         sessions.Registered()
             ? Format("window 0x%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window_.Handle())))
             : Format("error %lu", static_cast<unsigned long>(sessionError)));
    display_ = std::make_unique<idlezarep::DisplayNotifications>(window_.Handle());
    Fact("Display off and on", display_->Setting() ? "watched" : std::string(kNotAvailable),
         "RegisterPowerSettingNotification",
         !display_->Setting()                                       ? "refused for both settings"
         : *display_->Setting() == idlezarep::kSessionDisplayStatus ? "GUID_SESSION_DISPLAY_STATUS"
                                                                    : "GUID_CONSOLE_DISPLAY_STATE");
    previous_ = idlezarep::ReadClocks();
    calls_ = AskCallSources();
    Fact("Call or meeting", calls_.inCall ? "yes" : "no", "the call sources", "in use: " + InUseSources(calls_));
    pause_.Start();
    quiet_ = AskWindowsQuiet();
    const SourceLine quiet = QuietLine(quiet_);
    Fact("Windows asks for quiet", quiet.answer, quiet.api, quiet.raw);
    if (previous_.lastInputKnown)
      Fact("Last input", Duration(idlezarep::LastInputAge(previous_)) + " ago", "GetLastInputInfo",
           Format("dwTime %lu", static_cast<unsigned long>(previous_.lastInputMs)));

    ::SetConsoleCtrlHandler(&Watcher::OnConsoleControl, TRUE);
    ::SetTimer(window_.Handle(), kClockTimer, kClockIntervalMs, nullptr);
    ::SetTimer(window_.Handle(), kCallTimer, kCallIntervalMs, nullptr);
    ::SetTimer(window_.Handle(), kEndTimer, static_cast<UINT>(minutes_) * 60000u, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::SetConsoleCtrlHandler(&Watcher::OnConsoleControl, FALSE);
    display_.reset();  // unregistered while the window is there
    watchWindow = nullptr;
    return 0;
  }

 private:
  // Ctrl-C, Ctrl-Break or a closed console window: the handler runs on a
  // thread of its own, so it only asks the window to end the watch.
  static BOOL WINAPI OnConsoleControl(DWORD) {
    if (HWND window = watchWindow.load()) ::PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
  }

  void OnMessage(ui::Message& message) {
    switch (message.Msg) {
      case WM_WTSSESSION_CHANGE:
        OnSessionChange(message.WParam, static_cast<DWORD>(message.LParam));
        break;
      case WM_POWERBROADCAST:
        OnPowerBroadcast(message.WParam, message.LParam);
        message.Result = TRUE;
        break;
      case WM_TIMER:
        OnTimer(message.WParam);
        break;
      case WM_CLOSE:
        End("ended by Ctrl-C");
        break;
      default:
        message.Result = ::DefWindowProcW(window_.Handle(), message.Msg, message.WParam, message.LParam);
        break;
    }
  }

  void OnSessionChange(WPARAM code, DWORD session) {
    Event(SessionChangeText(code), "WM_WTSSESSION_CHANGE",
          Format("%s (%u), session %lu", SessionChangeName(code), static_cast<unsigned>(code),
                 static_cast<unsigned long>(session)));
  }

  void OnPowerBroadcast(WPARAM event, LPARAM data) {
    if (const auto state = display_ ? display_->StateFrom(event, data) : std::nullopt) {
      const char* text = *state == idlezarep::DisplayState::Off  ? "display off: the time counts as a break"
                         : *state == idlezarep::DisplayState::On ? "display on"
                                                                 : "display dimmed (still on)";
      Event(text, "WM_POWERBROADCAST", Format("PBT_POWERSETTINGCHANGE, %u", static_cast<unsigned>(*state)));
      return;
    }
    if (const char* text = PowerEventText(event))
      Event(text, "WM_POWERBROADCAST", Format("event 0x%X", static_cast<unsigned>(event)));
  }

  void OnTimer(UINT_PTR timer) {
    if (timer == kClockTimer) OnClockTimer();
    if (timer == kCallTimer) {
      AskCalls();
      AskQuiet();
      pause_.Look();
    }
    if (timer == kEndTimer) End("the time is over");
  }

  void OnClockTimer() {
    const idlezarep::ClockReading now = idlezarep::ReadClocks();
    const std::uint64_t asleep = Asleep(now) - Asleep(previous_);
    const std::uint64_t gap = now.sinceStartMs - previous_.sinceStartMs;
    if (asleep >= 1000) {
      Event(Format("was asleep for %s", Duration(asleep).c_str()), "QueryUnbiasedInterruptTime",
            Format("stopped for %llu ms while GetTickCount64 went on", static_cast<unsigned long long>(asleep)));
    } else if (gap > kClockIntervalMs + kFrozenSlackMs) {
      Event(Format("this process did not run for %s (standby or a frozen machine)", Duration(gap).c_str()),
            "GetTickCount64", Format("%llu ms between two readings 1 s apart", static_cast<unsigned long long>(gap)));
    }
    if (idlezarep::InputSince(previous_, now)) {
      const std::uint32_t pause = now.lastInputMs - previous_.lastInputMs;
      if (pause >= kPauseMs)
        Event(Format("input after %s without", Duration(pause).c_str()), "GetLastInputInfo",
              Format("dwTime %lu, before it %lu", static_cast<unsigned long>(now.lastInputMs),
                     static_cast<unsigned long>(previous_.lastInputMs)));
    }
    previous_ = now;
  }

  void AskCalls() {
    const CallAnswers now = AskCallSources();
    if (now.inCall != calls_.inCall)
      Event(now.inCall ? "call started" : "call ended", "the call sources", "in use: " + InUseSources(now));
    calls_ = now;
  }

  // Each source's change, then the program's answer when that changed.
  void AskQuiet() {
    const QuietAnswers now = AskWindowsQuiet();
    const auto changed = [](const char* label, const SourceLine& before, const SourceLine& after) {
      if (after.answer != before.answer) Event(std::string(label) + ": " + after.answer, after.api, after.raw);
    };
    changed("Do not disturb", DoNotDisturbLine(quiet_.doNotDisturb), DoNotDisturbLine(now.doNotDisturb));
    changed("Focus session", FocusSessionLine(quiet_.focusSession), FocusSessionLine(now.focusSession));
    changed("Windows asks for quiet", QuietLine(quiet_), QuietLine(now));
    quiet_ = now;
  }

  void End(const char* why) {
    if (ended_) return;
    ended_ = true;
    Event(Format("watch ended: %s", why), "", "");
    ::PostQuitMessage(0);
  }

  static std::uint64_t Asleep(const idlezarep::ClockReading& reading) {
    return reading.sinceStartMs > reading.awakeMs ? reading.sinceStartMs - reading.awakeMs : 0;
  }

  static inline std::atomic<HWND> watchWindow = nullptr;
  int minutes_;
  ui::UtilityWindow window_;
  std::unique_ptr<idlezarep::DisplayNotifications> display_;
  idlezarep::ClockReading previous_;
  CallAnswers calls_;
  PauseWatch pause_;
  QuietAnswers quiet_;
  bool ended_ = false;
};

}  // namespace

int Watch(int minutes) { return Watcher(minutes).Run(); }

}  // namespace check
