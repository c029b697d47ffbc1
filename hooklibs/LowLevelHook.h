#pragma once
// One enabled hook library: the named shared-memory block it writes and the
// low-level hook it runs on a thread of its own. That thread pumps its
// messages, so Windows calls the hook promptly however busy the program's
// GUI thread is. The same thread keeps a watch over the hook (HookWatch.h):
// every 30 seconds it compares the session's last input time with the
// hook's calls, and for input the hook missed puts the hook back and
// reports one event.
#include <windows.h>

#include "HookWatch.h"
#include "ui/Handles.h"

namespace hooklib {

// What the watch needs of one library.
struct Watched {
  HookCalls* calls;  // left by the library's callback
  void (*notify)();  // reports one event for missed input
};

class LowLevelHook {
 public:
  LowLevelHook() = default;
  ~LowLevelHook() { Stop(); }
  LowLevelHook(const LowLevelHook&) = delete;
  LowLevelHook& operator=(const LowLevelHook&) = delete;

  // Creates (or opens) the named block of `size` bytes and maps it.
  bool CreateBlock(const char* name, DWORD size);
  // Starts the hook thread and installs `proc` there, watched; returns once
  // the hook is in place (true) or has failed (false, the thread gone).
  bool Install(int hookId, HOOKPROC proc, Watched watched);
  // Removes the hook, ends its thread, then unmaps and closes the block.
  // Nothing happens when nothing is held.
  void Stop();

  bool Enabled() const { return static_cast<bool>(mapping_); }
  void* Block() const { return view_.get(); }

#ifdef HOOKLIB_TESTING
  // Takes the hook away on its thread without the watch knowing, as
  // Windows does when it drops a hook; returns once it is gone.
  bool DropHookForTest();
#endif

 private:
  ui::KernelHandle mapping_;
  ui::MappedView view_;
  ui::KernelHandle thread_;
  DWORD threadId_ = 0;
};

}  // namespace hooklib
