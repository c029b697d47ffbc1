// Keeps the prefix's virtual desktop up through a whole test tier. Wine
// closes a virtual desktop a second after its last user ends, and every
// test that makes a window would then wait for explorer to start it again;
// this hidden window is a user that stays. One runs per prefix; it ends on
// WM_CLOSE or with the prefix's server.
#include <windows.h>

#include "ui/Handles.h"

namespace {

LRESULT CALLBACK KeeperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, L"IdleZarepDesktopKeeper");
  const bool anotherRuns = ::GetLastError() == ERROR_ALREADY_EXISTS;
  ui::KernelHandle onePerPrefix(mutex);
  if (!onePerPrefix || anotherRuns) return 0;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = KeeperProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"IdleZarepDesktopKeeper";
  if (!::RegisterClassW(&windowClass)) return 1;
  // Top-level and never shown: it draws nothing and takes no input.
  ui::WindowHandle window(::CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1,
                                            nullptr, nullptr, instance, nullptr));
  if (!window) return 1;
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  if (!::IsWindow(window.get())) window.forget();  // WM_CLOSE destroyed it
  return 0;
}
