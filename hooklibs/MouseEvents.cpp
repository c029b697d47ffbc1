#include "MouseEvents.h"

namespace hooklib {

MouseTarget mouseTarget{};

LRESULT CALLBACK MouseEventProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    // The block keeps what the client reads, the pointer's position and the
    // mouse message. That tells nothing private: any program can ask where
    // the pointer is (GetCursorPos), and the block is the person's own.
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
