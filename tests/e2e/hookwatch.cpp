// A companion for the end-to-end scripts: runs a real mouse client and a
// real keyboard client with the hook libraries beside it, and writes each
// event to hookwatch.log beside it as it arrives:
//   "started M K"  (1 or 0: whether each client started)
//   "mouse PARAM X Y", "keydown KEY", "keyup KEY", "box TEXT"
//   "stopped"      (once hookwatch.stop has appeared beside it)
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "common/PublicFunc.h"
#include "hooks/KeyboardHook.h"
#include "hooks/MouseHook.h"
#include "ui/MessageBox.h"

namespace {

std::ofstream& Log() {
  static std::ofstream log(idlezarep::ExecutableFolder() + "hookwatch.log", std::ios::trunc | std::ios::binary);
  return log;
}

// Flushed line by line: the scenario reads the file while this runs.
void Write(const std::string& line) { Log() << line << '\n' << std::flush; }

bool StopRequested() {
  return ::GetFileAttributesA((idlezarep::ExecutableFolder() + "hookwatch.stop").c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int main() {
  ui::SetMessageBoxHook([](const std::string& text, const std::string&, unsigned) {
    Write("box " + text);
    return IDOK;
  });
  idlezarep::TMouseHook mouse;
  idlezarep::TKeyboardHook keys;
  mouse.OnMouseEvent = [](std::int32_t param, std::int32_t x, std::int32_t y) {
    Write("mouse " + std::to_string(param) + " " + std::to_string(x) + " " + std::to_string(y));
  };
  keys.OnKeyDown = [](std::int32_t key) { Write("keydown " + std::to_string(key)); };
  keys.OnKeyUp = [](std::int32_t key) { Write("keyup " + std::to_string(key)); };
  const bool mouseStarted = mouse.Start();
  const bool keysStarted = keys.Start();
  Write("started " + std::to_string(mouseStarted) + " " + std::to_string(keysStarted));

  const UINT_PTR poll = ::SetTimer(nullptr, 0, 100, nullptr);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == poll && StopRequested()) break;
    ::DispatchMessageW(&msg);
  }
  ::KillTimer(nullptr, poll);
  mouse.Stop();
  keys.Stop();
  Write("stopped");
  return 0;
}
