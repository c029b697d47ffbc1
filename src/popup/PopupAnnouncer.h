#pragma once
// What a popup tells assistive technology: once, when it first shows on
// screen, that an alert with its title and text is there, through
// Microsoft Active Accessibility (EVENT_SYSTEM_ALERT) and UI Automation
// (the system alert event and, where Windows has it, a notification event);
// and, while its window lives, the objects that screen readers ask the
// window for (WM_GETOBJECT). When it goes with its popup it raises UI
// Automation's window-closed event, and the objects go, disconnected from
// the window, whatever references readers still hold.
// COM must be running on the window's thread: the first announcer starts
// it there, for the rest of the process (readers may hold a gone popup's
// objects); before the first popup, COM and its libraries stay unloaded.
#include <windows.h>

#include <functional>
#include <string>

#include "AlertAccessible.h"
#include "AlertAutomation.h"
#include "ui/Handles.h"

namespace idlezarep {

class PopupAnnouncer {
 public:
  // For `window`, which must outlive the announcer; `close` dismisses the
  // popup when a reader asks its window to close, `closing` tells whether
  // it is going (sliding out).
  PopupAnnouncer(HWND window, const std::string& title, const std::string& text, std::function<void()> close,
                 std::function<bool()> closing);
  ~PopupAnnouncer();
  PopupAnnouncer(const PopupAnnouncer&) = delete;
  PopupAnnouncer& operator=(const PopupAnnouncer&) = delete;

  // Says that the popup has appeared; only the first call says anything.
  void Announce();
  bool Announced() const { return announced_; }
  // The answer to WM_GETOBJECT, or 0 where the window's default answer stands.
  LRESULT AnswerGetObject(WPARAM flags, LPARAM objectId);

  // What is spoken: the title, then the text, on a line of its own.
  static std::wstring SpokenText(const std::string& title, const std::string& text);
  const std::wstring& Spoken() const { return spoken_; }
  IRawElementProviderSimple* AutomationProvider() const { return automation_.get(); }

 private:
  bool inApartment_;  // COM runs on this thread: the objects can be handed out
  HWND window_;
  std::wstring spoken_;
  bool announced_ = false;
  ui::ComRef<AlertAccessible> accessible_;
  ui::ComRef<AlertAutomationProvider> automation_;
};

}  // namespace idlezarep
