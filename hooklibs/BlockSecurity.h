#pragma once
// Who may open a hook library's block. The block tells when the person uses
// the mouse or the keyboard, so only the person's own account may open it,
// and, where Windows has integrity levels, nothing running at a lower level
// than the program (a sandboxed browser process, an AppContainer app), even
// under that account.
#include <windows.h>

#include "ui/Handles.h"

namespace hooklib {

// A security descriptor for a block made by this process: a protected DACL
// (nothing inherited) that gives the token's user full access and nobody
// else anything; with `labelled`, also a mandatory label at the process's
// integrity level that forbids reading and writing up. Empty when it cannot
// be made: the token cannot be read or, with the label, the system knows no
// integrity levels.
ui::LocalMemory BlockSecurity(bool labelled);

}  // namespace hooklib
