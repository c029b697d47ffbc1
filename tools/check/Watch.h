#pragma once
// `--watch MINUTES`: prints each change that the program would count as it
// happens, with its time, until the minutes are over or Ctrl-C.
namespace check {
// The exit code: 0 at the end of the time or at Ctrl-C, 1 when the watch
// cannot start.
int Watch(int minutes);
}  // namespace check
