#pragma once
// Real input through SendInput, for the tests of our hook libraries: it goes
// through the system's input path to low-level hooks and sets the session's
// last input time, as a person's input does.
#include <gtest/gtest.h>
#include <windows.h>

namespace hooktest {

inline void MoveMouseTo(int x, int y) {
  // Absolute coordinates run from 0 to 65536 across the screen.
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(x, 65536, ::GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = MulDiv(y, 65536, ::GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  ASSERT_EQ(::SendInput(1, &input, sizeof input), 1u);
}

inline void PressKey(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  ASSERT_EQ(::SendInput(1, &input, sizeof input), 1u);
}

}  // namespace hooktest
