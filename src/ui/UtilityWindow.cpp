#include "UtilityWindow.h"

#include "Application.h"

namespace ui {
namespace {

constexpr char kClassName[] = "IdleZarepUtilityWindow";

// The class procedure is DefWindowProcA: the messages sent while the window
// is being created get default processing; Create then takes the window over.
bool RegisterUtilityClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    return ::RegisterClassA(&wc) != 0;
  }();
  return registered;
}

}  // namespace

bool UtilityWindow::Create(MessageMethod method) {
  Destroy();
  if (!RegisterUtilityClass()) return false;
  HWND hwnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) return false;
  method_ = std::move(method);
  window_.reset(hwnd);
  ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UtilityWindow::Deliver));
  return true;
}

void UtilityWindow::Destroy() {
  if (!window_) return;
  // The handle stays readable while the destruction messages are delivered;
  // WM_NCDESTROY lets go of it.
  destroying_ = true;
  ::DestroyWindow(window_.get());
  destroying_ = false;
  window_.forget();
}

LRESULT CALLBACK UtilityWindow::Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<UtilityWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  Message record{message, wParam, lParam, 0};
  Guarded([&] { self->method_(record); });
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->window_.forget();
  }
  return record.Result;
}

}  // namespace ui
