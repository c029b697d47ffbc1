#pragma once
// Waiting in a Wine test for what a window thread does: its messages are
// dispatched while the test waits, with a limit, so that a slow machine
// waits longer and a broken program still ends the test.
#include <windows.h>

#include <functional>

namespace wintest {

// Dispatches this thread's messages until `done` holds or `ms` have passed.
bool PumpUntil(const std::function<bool()>& done, DWORD ms);

}  // namespace wintest
