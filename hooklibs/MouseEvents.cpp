#include "MouseEvents.h"

namespace hooklib {

MouseTarget mouseTarget{};
HookCalls mouseCalls{};

LRESULT CALLBACK MouseEventProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    idlezarep::MouseBlock& block = *mouseTarget.block;
    block.X = event.pt.x;
    block.Y = event.pt.y;
    block.Param = static_cast<std::int32_t>(wParam);
    ++block.Sequence;
    ::PostMessageW(mouseTarget.window, mouseTarget.message, wParam, MAKELPARAM(event.pt.x, event.pt.y));
    mouseCalls = {true, ::GetTickCount()};
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void NotifyMissedMouseInput() {
  idlezarep::MouseBlock& block = *mouseTarget.block;
  block.Param = WM_MOUSEMOVE;
  ++block.Sequence;
  ::PostMessageW(mouseTarget.window, mouseTarget.message, WM_MOUSEMOVE, MAKELPARAM(block.X, block.Y));
}

}  // namespace hooklib
