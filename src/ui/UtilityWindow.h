#pragma once
// The hidden utility window: a window that exists only to receive messages
// (for instance from a hook library in another thread) and hands each of
// them to a method of an object.
//
// It is owner-less, hidden, zero-size, a WS_POPUP with WS_EX_TOOLWINDOW,
// and its class procedure is DefWindowProcA. It is an ordinary top-level
// window, not a message-only one, so it also receives system broadcasts.
#include <windows.h>

#include <functional>

#include "Handles.h"

namespace ui {

// A window message as the method receives it. Result is 0 on arrival and is
// what the window procedure returns to the system.
struct Message {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;

  WORD LParamLo() const { return LOWORD(static_cast<DWORD_PTR>(LParam)); }
  WORD LParamHi() const { return HIWORD(static_cast<DWORD_PTR>(LParam)); }
};

using MessageMethod = std::function<void(Message& message)>;

class UtilityWindow {
 public:
  UtilityWindow() = default;
  ~UtilityWindow() { Destroy(); }
  UtilityWindow(const UtilityWindow&) = delete;
  UtilityWindow& operator=(const UtilityWindow&) = delete;

  // Makes the window (after destroying one held before); from then on every
  // message that reaches it goes to `method`. False when no window was made.
  bool Create(MessageMethod method);
  // Destroys the window. Its destruction messages still reach the method;
  // delivery ends with WM_NCDESTROY.
  void Destroy();

  HWND Handle() const { return window_.get(); }
  explicit operator bool() const { return static_cast<bool>(window_); }
  // True while Destroy is destroying the window.
  bool Destroying() const { return destroying_; }

 private:
  static LRESULT CALLBACK Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  MessageMethod method_;
  WindowHandle window_;
  bool destroying_ = false;
};

}  // namespace ui
