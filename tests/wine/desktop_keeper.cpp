// Keeps the prefix's virtual desktop up through a whole test tier. Wine
// closes a virtual desktop a second after its last user ends, and every
// test that makes a window would then wait for explorer to start it again;
// this hidden window is a user that stays. One runs per prefix; it ends on
// WM_CLOSE or with the prefix's server. Given a file name, it creates that
// file once its window exists, that is once the desktop is up.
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

// Creates the file named on the command line, if any: the desktop is up.
void SayDesktopIsUp(const wchar_t* file) {
  if (*file == L'\0') return;
  const HANDLE made = ::CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (made != INVALID_HANDLE_VALUE) ui::KernelHandle{made};
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const wchar_t* readyFile = __argc > 1 ? __wargv[1] : L"";
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, L"IdleZarepDesktopKeeper");
  const bool anotherRuns = ::GetLastError() == ERROR_ALREADY_EXISTS;
  ui::KernelHandle onePerPrefix(mutex);
  if (!onePerPrefix) return 1;
  if (anotherRuns) {
    SayDesktopIsUp(readyFile);  // the other keeper holds it
    return 0;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = KeeperProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"IdleZarepDesktopKeeper";
  if (!::RegisterClassW(&windowClass)) return 1;
  // Top-level and never shown: it draws nothing and takes no input.
  ui::WindowHandle window(::CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1,
                                            nullptr, nullptr, instance, nullptr));
  if (!window) return 1;
  SayDesktopIsUp(readyFile);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  if (!::IsWindow(window.get())) window.forget();  // WM_CLOSE destroyed it
  return 0;
}
