#pragma once
// The kinds of reason that keep a reminder back, as the checks of whether the
// person may be disturbed answer them. No <windows.h>: the counting builds on it.

namespace idlezarep {

// Why a reminder must wait now, if it must.
enum class BusyReason {
  // The person may be disturbed.
  None,
  // Busy for a while: a window covering its monitor, the shell's busy answer
  // or quiet time, an immersive app over the desktop (Windows 8), a call. A
  // reminder waits, but not past the next one due.
  Soft,
  // Full-screen Direct3D (a popup over it can drop a game out of full
  // screen), presentation mode (the person asked Windows to keep popups
  // away), or nobody can see the desktop (locked, disconnected, a screen
  // saver): a reminder waits as long as they last.
  Hard,
};

}  // namespace idlezarep
