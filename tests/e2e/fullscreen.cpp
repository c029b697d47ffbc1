// Stands in for a full-screen program: a borderless window over the whole
// primary monitor, kept in front. It prints "front" once it is the
// foreground window, and closes when the file named by its argument
// appears (or after five minutes, so it never outlives a failed test).
// With "window" after it, an ordinary captioned window of 400 x 300 pixels
// stands in for any program in front instead.
//   e2e_fullscreen STOPFILE [window]
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "ui/Handles.h"

namespace {

const char* stopFile = nullptr;
bool announced = false;
constexpr UINT_PTR kCheck = 1;
constexpr DWORD kLongest = 5 * 60 * 1000;

void Check(HWND window, DWORD started) {
  if (::GetFileAttributesA(stopFile) != INVALID_FILE_ATTRIBUTES || ::GetTickCount() - started > kLongest) {
    ::DestroyWindow(window);
    return;
  }
  if (::GetForegroundWindow() != window) ::SetForegroundWindow(window);
  if (!announced && ::GetForegroundWindow() == window) {
    announced = true;
    std::puts("front");
    std::fflush(stdout);
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const DWORD started = ::GetTickCount();
  switch (message) {
    case WM_TIMER:
      Check(window, started);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  stopFile = argv[1];
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = L"E2EFullScreen";
  if (!::RegisterClassW(&windowClass)) return 1;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  const bool ordinary = argc > 2 && std::string_view(argv[2]) == "window";
  const RECT m = ordinary ? RECT{100, 100, 500, 400} : info.rcMonitor;
  ui::WindowHandle window(::CreateWindowExW(0, L"E2EFullScreen", ordinary ? L"in front" : L"full screen",
                                            (ordinary ? WS_OVERLAPPEDWINDOW : WS_POPUP) | WS_VISIBLE, m.left, m.top,
                                            m.right - m.left, m.bottom - m.top, nullptr, nullptr, windowClass.hInstance,
                                            nullptr));
  if (!window) return 1;
  ::SetTimer(window.get(), kCheck, 200, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  window.forget();  // destroyed by its own procedure
  return 0;
}
