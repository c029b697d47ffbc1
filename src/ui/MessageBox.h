#pragma once
// Every message box of the program goes through ShowMessageBox, so tests
// can put a recorder in place of the real, modal box.
#include <functional>
#include <string>

namespace ui {

using MessageBoxHook = std::function<int(const std::string& text, const std::string& title, unsigned flags)>;

// A box with no owner window; `flags` as for MessageBox (MB_OK | MB_ICONERROR ...).
int ShowMessageBox(const std::string& text, const std::string& title, unsigned flags);

// Replaces the real box; an empty hook brings the real box back.
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace ui
