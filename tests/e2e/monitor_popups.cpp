// The two-monitor scenario's companion, in two roles.
//   e2e_monitor_popups front X Y W H
//     Stands in for the program the person works in: a captioned window at
//     X,Y, W × H, brought to the front. Prints "front" once it is the
//     foreground window; runs until it is ended (five minutes at most, so it
//     never outlives a failed test).
//   e2e_monitor_popups popups
//     The program's own popup component, its monitor choice read from the
//     settings file beside this program as the program reads it; its popups
//     hold until the scenario is done with them. Reads commands from its
//     input, a line each, and answers each:
//       monitors      "monitors N" and a line "monitor L T R B  WL WT WR WB" each
//       next          "next L T R B POPPOSY DPI": where the next popup would land
//       show          opens a reminder; "shown L T R B POPPOSY DPI" of its place, then
//                     "face RRGGBB" (the window colour), "lblTitle L T W H" and
//                     "lblTxt L T W H" inside it
//       own X Y W H   shows a window of its own there and brings it to the front;
//                     "own" once it is the foreground window
//       pointer       "pointer X Y own-in-front|other-in-front"
//       open          "open N": the popups still open
//       quit          ends; its exit code is the number of popups still open
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "UseMonitor.h"
#include "popup/FmRemindPop.h"
#include "popup/PopupScreen.h"
#include "popup/ProgramPopup.h"
#include "ui/Canvas.h"
#include "ui/Handles.h"
#include "ui/MessageBox.h"

namespace {

constexpr UINT kCommand = WM_APP + 1;  // lParam: a heap copy of the line
constexpr UINT kInputEnded = WM_APP + 2;

// Four whole numbers, separated by blanks, and nothing after them.
bool FourNumbers(const char* text, int (&out)[4]) {
  for (int& n : out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text) return false;
    n = static_cast<int>(value);
    text = end;
  }
  return *text == '\0';
}

void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fflush(stdout);
}

// Reads the input on a thread of its own and hands each line to the GUI thread.
DWORD WINAPI ReadLines(void* mainThread) {
  const DWORD thread = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(mainThread));
  char line[256];
  while (std::fgets(line, sizeof line, stdin)) {
    line[std::strcspn(line, "\r\n")] = '\0';
    ::PostThreadMessageW(thread, kCommand, 0, reinterpret_cast<LPARAM>(new std::string(line)));
  }
  ::PostThreadMessageW(thread, kInputEnded, 0, 0);
  return 0;
}

void StartReading() {
  const auto self = reinterpret_cast<void*>(static_cast<std::uintptr_t>(::GetCurrentThreadId()));
  MSG msg;
  ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before the reader posts
  ui::KernelHandle reader(::CreateThread(nullptr, 0, ReadLines, self, 0, nullptr));
}

// Brings `window` to the front and waits, with a limit, until it is there.
bool BringToFront(HWND window) {
  for (int i = 0; i < 200; ++i) {
    if (::GetForegroundWindow() == window) return true;
    ::SetForegroundWindow(window);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::Sleep(50);
  }
  return false;
}

HWND MakeWindow(int x, int y, int w, int h, const wchar_t* title) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ::DefWindowProcW;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"MonitorScenarioWindow";
  ::RegisterClassW(&windowClass);
  HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
  ::ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

int Front(int x, int y, int w, int h) {
  HWND window = MakeWindow(x, y, w, h, L"The person's work");
  if (!window || !BringToFront(window)) return 2;
  Say("front\n");
  constexpr UINT kLongest = 5 * 60 * 1000;
  ::SetTimer(nullptr, 0, kLongest, nullptr);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_TIMER) ::DispatchMessageW(&msg);
  return 0;
}

BOOL CALLBACK SayMonitor(HMONITOR monitor, HDC, RECT*, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(monitor, &info);
  const RECT &m = info.rcMonitor, &w = info.rcWork;
  Say("monitor %ld %ld %ld %ld  %ld %ld %ld %ld\n", m.left, m.top, m.right, m.bottom, w.left, w.top, w.right, w.bottom);
  return TRUE;
}

void SayPlace(const char* what, const idlezarep::PixelRect& r, int popPosY, int dpi) {
  Say("%s %d %d %d %d %d %d\n", what, r.left, r.top, r.right, r.bottom, popPosY, dpi);
}

struct Popups {
  idlezarep::TRemindPop* pop = nullptr;
  std::unique_ptr<ui::Component> owner = idlezarep::LoadProgramPopup(pop);
  ui::WindowHandle own;

  Popups() {
    // An error would show a box; here it goes to the error output instead,
    // where the scenario looks.
    ui::SetMessageBoxHook([](const std::string& text, const std::string& title, unsigned) {
      std::fprintf(stderr, "box %s: %s\n", title.c_str(), text.c_str());
      std::fflush(stderr);
      return IDOK;
    });
    pop->SetMonitorChoice(idlezarep::PopupMonitorSetting());
    pop->SetTimeOut(0);
  }

  void Run(const std::string& line) {
    if (line == "monitors") {
      Say("monitors %d\n", ::GetSystemMetrics(SM_CMONITORS));
      ::EnumDisplayMonitors(nullptr, nullptr, SayMonitor, 0);
    } else if (line == "next") {
      const idlezarep::PopupLanding landing = pop->NextLanding();
      SayPlace("next", landing.rect, landing.popPosY, landing.screen.dpi);
    } else if (line == "show") {
      pop->ShowRemind(0, idlezarep::kReminderTitle, idlezarep::ReminderText(60));
      const idlezarep::TFmRemindPop* window = idlezarep::TFmRemindPop::AliveWindows().back();
      SayPlace("shown", window->Place(), pop->PopPosY(), window->Dpi());
      const std::int32_t face = ui::ColorToRGB(ui::clBtnFace);
      Say("face %02X%02X%02X\n", face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
      for (const ui::Label* label : {window->lblTitle, window->lblTxt})
        Say("%s %d %d %d %d\n", label->Name().c_str(), label->Left(), label->Top(), label->Width(), label->Height());
    } else if (int r[4]; line.starts_with("own ") && FourNumbers(line.c_str() + 4, r)) {
      const auto [x, y, w, h] = r;
      if (!own) own.reset(MakeWindow(x, y, w, h, L"IdleZarep's own window"));
      ::SetWindowPos(own.get(), nullptr, x, y, w, h, SWP_NOZORDER);
      Say(BringToFront(own.get()) ? "own\n" : "own-not-in-front\n");
    } else if (line == "pointer") {
      POINT p{};
      ::GetCursorPos(&p);
      DWORD process = 0;
      ::GetWindowThreadProcessId(::GetForegroundWindow(), &process);
      Say("pointer %ld %ld %s\n", p.x, p.y, process == ::GetCurrentProcessId() ? "own-in-front" : "other-in-front");
    } else if (line == "open") {
      Say("open %d\n", pop->PopCount());
    } else {
      Say("unknown %s\n", line.c_str());
    }
  }
};

int RunPopups() {
  Popups popups;
  StartReading();
  Say("ready\n");
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == kInputEnded) break;
    if (msg.message == kCommand) {
      const std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(msg.lParam));
      if (*line == "quit") break;
      popups.Run(*line);
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return popups.pop->PopCount();
}

}  // namespace

int main(int argc, char** argv) {
  if (int r[4]; argc == 6 && std::strcmp(argv[1], "front") == 0) {
    const std::string numbers = std::string(argv[2]) + " " + argv[3] + " " + argv[4] + " " + argv[5];
    if (FourNumbers(numbers.c_str(), r)) return Front(r[0], r[1], r[2], r[3]);
  }
  if (argc == 2 && std::strcmp(argv[1], "popups") == 0) return RunPopups();
  std::fputs("usage: e2e_monitor_popups front X Y W H | popups\n", stderr);
  return 2;
}
