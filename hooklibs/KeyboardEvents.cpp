#include "KeyboardEvents.h"

namespace hooklib {

KeyboardTarget keyboardTarget{};

LRESULT CALLBACK KeyboardEventProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const bool released = wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
    idlezarep::KeyboardBlock& block = *keyboardTarget.block;
    block.KeyValue = static_cast<std::int32_t>(event.vkCode);
    ++block.Sequence;
    ::PostMessageW(keyboardTarget.window, released ? keyboardTarget.keyUpMessage : keyboardTarget.keyDownMessage,
                   event.vkCode, 0);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace hooklib
