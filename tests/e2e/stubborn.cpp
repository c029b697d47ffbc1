// A stand-in for a program that does not stop: a hidden window with the
// main form's class and text that ignores 0x0842. It runs until killed.
#include <windows.h>

#include "ui/Handles.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"TFmIdleZarep";
  if (!::RegisterClassW(&windowClass)) return 1;
  ui::WindowHandle window(::CreateWindowExW(0, L"TFmIdleZarep", L"FmIdleZarep", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                            nullptr, nullptr, instance, nullptr));
  if (!window) return 1;
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
