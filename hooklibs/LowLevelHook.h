#pragma once
// One enabled hook library: the named shared-memory block it writes and the
// low-level hook it runs on a thread of its own. That thread pumps its
// messages, so Windows calls the hook promptly however busy the program's
// GUI thread is. Nothing else wakes that thread: whether the hook still
// hears input is the program's business (it compares the session's last
// input time with the notifications at each minute tick, and disables and
// enables a library whose hook missed input).
#include <windows.h>

#include "ui/Handles.h"

namespace hooklib {

class LowLevelHook {
 public:
  LowLevelHook() = default;
  ~LowLevelHook() { Stop(); }
  LowLevelHook(const LowLevelHook&) = delete;
  LowLevelHook& operator=(const LowLevelHook&) = delete;

  // Creates the named block of `size` bytes, open to the person's own
  // account alone (BlockSecurity.h), and maps it. One that exists already
  // is taken only when it is the program's own (hooks/BlockTrust.h):
  // false for a block another program made first.
  bool CreateBlock(const char* name, DWORD size);
  // Starts the hook thread and installs `proc` there; returns once the hook
  // is in place (true) or has failed (false, the thread gone).
  bool Install(int hookId, HOOKPROC proc);
  // Removes the hook, ends its thread, then unmaps and closes the block.
  // Nothing happens when nothing is held.
  void Stop();

  bool Enabled() const { return static_cast<bool>(mapping_); }
  void* Block() const { return view_.get(); }

#ifdef HOOKLIB_TESTING
  // Takes the hook away on its thread without a word, as Windows does when
  // it drops a hook; returns once it is gone.
  bool DropHookForTest();
#endif

 private:
  ui::KernelHandle mapping_;
  ui::MappedView view_;
  ui::KernelHandle thread_;
  DWORD threadId_ = 0;
};

#ifdef HOOKLIB_TESTING
// The test build's enable fails while the process's environment variable
// `variable` holds a count above 0, and counts it down: a library that
// fails to come back, as many times as a test asks. The variable lives in
// the process, so it outlasts the library being freed and loaded again.
bool EnableFailsForTest(const wchar_t* variable);
#endif

}  // namespace hooklib
