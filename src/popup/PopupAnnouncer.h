#pragma once
// What a popup tells assistive technology: once, when it appears, that an
// alert with its title and text is there, through Microsoft Active
// Accessibility (EVENT_SYSTEM_ALERT) and UI Automation (a notification
// event, where Windows has it); and, while its window lives, the objects
// that screen readers ask the window for (WM_GETOBJECT). The objects go
// with the announcer, disconnected from the window, whatever references
// readers still hold.
#include <windows.h>

#include <string>

#include "AlertAccessible.h"
#include "AlertAutomation.h"
#include "ui/Handles.h"

namespace idlezarep {

class PopupAnnouncer {
 public:
  // For `window`, which must outlive the announcer.
  PopupAnnouncer(HWND window, const std::string& title, const std::string& text);
  ~PopupAnnouncer();
  PopupAnnouncer(const PopupAnnouncer&) = delete;
  PopupAnnouncer& operator=(const PopupAnnouncer&) = delete;

  // Says once that the popup has appeared.
  void Announce();
  // The answer to WM_GETOBJECT, or 0 where the window's default answer stands.
  LRESULT AnswerGetObject(WPARAM flags, LPARAM objectId);

  // What is spoken: the title, then the text, on a line of its own.
  static std::wstring SpokenText(const std::string& title, const std::string& text);
  const std::wstring& Spoken() const { return spoken_; }
  IRawElementProviderSimple* AutomationProvider() const { return automation_.get(); }

 private:
  ui::ComApartment apartment_;  // first in, last out: the objects live inside it
  HWND window_;
  std::wstring spoken_;
  ui::ComRef<AlertAccessible> accessible_;
  ui::ComRef<AlertAutomationProvider> automation_;
};

}  // namespace idlezarep
