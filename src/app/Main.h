#pragma once
// The hidden main form: owns the minute timer and the reminder popup
// component, receives activity from the hook clients and counts use.
#include <cstdint>
#include <memory>
#include <string>

#include "DisplayNotifications.h"
#include "DoNotDisturb.h"
#include "ProgramStatus.h"
#include "ReminderGate.h"
#include "ReminderPause.h"
#include "Requests.h"
#include "SessionNotifications.h"
#include "SessionPresence.h"
#include "TickReview.h"
#include "UseMonitor.h"
#include "WorkingHours.h"
#include "common/SettingsReread.h"
#include "hooks/KeyboardHook.h"
#include "hooks/MouseHook.h"
#include "texts/CustomTexts.h"
#include "texts/Language.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace idlezarep {

class TRemindPop;

// Asks the running program to quit; its parameters are ignored.
inline constexpr unsigned WM_STOPREMIND = 0x0842;

class TFmIdleZarep : public ui::Form {
 public:
  explicit TFmIdleZarep(ui::Component* owner);
  const char* ClassName() const override { return "TFmIdleZarep"; }

  // Handlers bound by the form definition.
  void FormCreate(ui::Component& sender);
  void tmrIdleTimer(ui::Component& sender);
  // Handlers bound to the hook clients' events; both only note the input.
  void MouseActivity(std::int32_t param, std::int32_t x, std::int32_t y);
  void KeyActivity(std::int32_t keyValue);
  void WMStopRemind();
  // Requests from outside (Requests.h), WM_STOPREMIND among them, all come
  // in here and go to their handler; the result is the sender's answer.
  std::int32_t TakeRequest(const Request& request);
  // A pause the person asked for, and its end before its time; each shows
  // a short confirmation in a popup. Minutes out of range change nothing.
  bool RequestPause(std::uint32_t minutes);
  void RequestResume();
  // The program's state shown in a popup, as the person who asked reads it;
  // false while the form still loads and has no popup to show it in.
  bool RequestStatus();
  // How long the person has been at the computer, and when the next
  // reminder comes or why none does.
  ProgramState State() const;
  // The system's notifications: the display's state and this session's
  // changes (locked, disconnected).
  void WMPowerBroadcast(WPARAM event, LPARAM data);
  void WMDisplayCallback();
  void WMSessionChange();
  // A system setting changed; "Policy": Group Policy was applied.
  void WMSettingChange(const wchar_t* area);

  ui::Timer* tmrIdle = nullptr;
  TRemindPop* msnp = nullptr;  // shows the reminders; loaded with the form

  bool Activity() const { return FActivity; }
  std::int32_t WorkMinutes() const { return FWorkMinutes; }
  std::int32_t RestMinutes() const { return FRestMinutes; }
  // The language the reminders and confirmations speak ([Popup] Language).
  Language TextLanguage() const { return FLanguage; }
  bool ReminderHeld() const { return FReminders.Held(); }
  const WorkingHours& Hours() const { return FHours; }
  // Whether reminders may come now: the working hours against the wall
  // clock as it reads at this moment.
  bool InsideHoursNow() const;
  // Minutes of use until the next reminder falls due, repeats included; -1
  // when none will come (WorkTimeRemind 0). Working hours and holds aside.
  std::int32_t UseMinutesToNextReminder() const;
  const ReminderPause& Pause() const { return FPause; }
  const SessionPresence& Session() const { return FSession; }
  const DisplayNotifications* DisplayWatch() const { return FDisplayNotifications.get(); }
  const TMouseHook* MouseHook() const { return FMouseHook; }
  const TKeyboardHook* KeyboardHook() const { return FKeyboardHook; }
  const CustomTexts& Texts() const { return FCustomTexts; }

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Takes the settings from their sources (Settings.h), at start and at
  // each tick after the settings file changed; `file` is the file as found
  // just before. The stretch's minutes stay as they are.
  void ApplySettings(const FileStamp& file);
  HooksHeard TakeHooksHeard();
  void RestartHooks();
  void OfferReminder(const TickOutcome& outcome, bool input);
  // A reminder for `useMinutes` of use, in the person's words or the program's.
  void ShowReminder(std::int32_t useMinutes);
  void ShowConfirmation(const std::string& text);
  // A WM_COPYDATA from any program: only a well-formed request is taken.
  LRESULT WMCopyData(const COPYDATASTRUCT* copy);
  // Someone can see a reminder now: the session is in view, no pause holds it.
  bool Reachable() const;
  bool LearnSessionState();
  void DisplayChanged(DisplayState state);

  // Activity sources. Never freed, and stopped only to be started again at
  // once when their hooks missed input: they report input until the process
  // ends, and the system then releases their libraries, hooks, windows and
  // shared memory.
  TMouseHook* FMouseHook = nullptr;
  TKeyboardHook* FKeyboardHook = nullptr;
  // Both clients started at start-up: from then on their silence while the
  // session had input means that input was missed.
  bool FHooksWatched = false;
  bool FActivity = false;
  // The settings file's path and whether the settings must be read again.
  std::wstring FSettingsPath;
  SettingsReread FSettingsReread;
  std::int32_t FWorkMinutes = 0;
  std::int32_t FRestMinutes = 0;
  Language FLanguage = Language::ZhHans;
  // The person's title and texts, and which text comes next.
  CustomTexts FCustomTexts;
  WorkingHours FHours;
  // Time unseen and input missed since the previous tick, measured from the
  // form's loading (the timer is armed then).
  TickReview FReview;
  ReminderGate FReminders;
  ReminderPause FPause;
  SessionPresence FSession;
  // Registered for the form's window once it exists; they unregister before
  // it goes.
  std::unique_ptr<DisplayNotifications> FDisplayNotifications;
  std::unique_ptr<SessionNotifications> FSessionNotifications;
  // Asks whether the person may be disturbed; the camera's part of the
  // answer comes later, as a message.
  BusyQuestion FBusyQuestion;
};

// The monitor's counters, kept for the life of the process.
UseCounters& MainCounters();

}  // namespace idlezarep
