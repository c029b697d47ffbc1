#include "KeyboardEvents.h"

namespace hooklib {

KeyboardTarget keyboardTarget{};

LRESULT CALLBACK KeyboardEventProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    // Which key it was stays here: the block and the notification say only
    // that a key went down or up, which is all the program needs.
    const bool released = wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
    idlezarep::KeyboardBlock& block = *keyboardTarget.block;
    block.KeyValue = idlezarep::AnyKey;
    ++block.Sequence;
    ::PostMessageW(keyboardTarget.window, released ? keyboardTarget.keyUpMessage : keyboardTarget.keyDownMessage,
                   static_cast<WPARAM>(idlezarep::AnyKey), 0);
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace hooklib
