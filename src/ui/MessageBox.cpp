#include "MessageBox.h"

#include <windows.h>

#include "Text.h"

namespace ui {
namespace {
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
}  // namespace

int ShowMessageBox(const std::string& text, const std::string& title, unsigned flags) {
  if (Hook()) return Hook()(text, title, flags);
  return ::MessageBoxW(nullptr, Widen(text).c_str(), Widen(title).c_str(), flags);
}

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

}  // namespace ui
