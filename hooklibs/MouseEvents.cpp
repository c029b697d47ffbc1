#include "MouseEvents.h"

namespace hooklib {

MouseTarget mouseTarget{};

LRESULT CALLBACK MouseEventProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    idlezarep::MouseBlock& block = *mouseTarget.block;
    block.X = event.pt.x;
    block.Y = event.pt.y;
    block.Param = static_cast<std::int32_t>(wParam);
    ++block.Sequence;
    ::PostMessageW(mouseTarget.window, mouseTarget.message, wParam, MAKELPARAM(event.pt.x, event.pt.y));
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace hooklib
