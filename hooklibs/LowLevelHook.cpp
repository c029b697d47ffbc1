#include "LowLevelHook.h"

namespace hooklib {
namespace {

#ifdef HOOKLIB_TESTING
// The test build looks often, so that a test need not wait half a minute.
constexpr UINT kWatchIntervalMs = 200;
// Thread message: take the hook away unseen; lParam is an event to set after.
constexpr UINT kDropHookMessage = WM_APP + 1;
#else
// Two wake-ups a minute, and missed input is reported within half a minute:
// soon enough for a count by the minute.
constexpr UINT kWatchIntervalMs = 30000;
#endif

struct ThreadStart {
  int hookId;
  HOOKPROC proc;
  HMODULE module;
  Watched watched;
  HANDLE ready;
  bool installed;
};

// The hook and its watch; lives on the hook thread.
class WatchedHook {
 public:
  explicit WatchedHook(const ThreadStart& start)
      : hookId_(start.hookId), proc_(start.proc), module_(start.module), watched_(start.watched) {
    *watched_.calls = {};
    ReadLastInput(seenInput_);  // input before the hook was there is none of its business
    hook_ = Install();
  }
  ~WatchedHook() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
  }
  WatchedHook(const WatchedHook&) = delete;
  WatchedHook& operator=(const WatchedHook&) = delete;
  explicit operator bool() const { return hook_ != nullptr; }

  // One look of the watch. A hook that Windows removed keeps a handle that
  // no longer works; the new hook goes in before the old one is taken out,
  // so replacing a working hook leaves no gap.
  void Look() {
    Tick lastInput = 0;
    if (!ReadLastInput(lastInput)) return;
    HookCalls& calls = *watched_.calls;
    const WatchAction action = DecideWatch(lastInput, seenInput_, calls);
    seenInput_ = lastInput;
    calls.calledSinceLook = false;
    if (action != WatchAction::ReinstallAndNotify) return;
    if (HHOOK fresh = Install()) {
      ::UnhookWindowsHookEx(hook_);
      hook_ = fresh;
    }
    watched_.notify();
  }

#ifdef HOOKLIB_TESTING
  // Removes the hook but keeps its handle, as Windows leaves it.
  void Drop() { ::UnhookWindowsHookEx(hook_); }
#endif

 private:
  HHOOK Install() const { return ::SetWindowsHookExW(hookId_, proc_, module_, 0); }
  static bool ReadLastInput(Tick& time) {
    LASTINPUTINFO input{sizeof input, 0};
    if (!::GetLastInputInfo(&input)) return false;
    time = input.dwTime;
    return true;
  }

  int hookId_;
  HOOKPROC proc_;
  HMODULE module_;
  Watched watched_;
  HHOOK hook_ = nullptr;
  Tick seenInput_ = 0;
};

// GCC takes the segment read in NtCurrentTeb for an access out of bounds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
const NT_TIB* ThreadInformationBlock() { return reinterpret_cast<const NT_TIB*>(::NtCurrentTeb()); }
#pragma GCC diagnostic pop

// Wine clears the top 960 KiB of every new thread's stack before the thread
// starts, which leaves all of it resident for the thread's life; this thread
// needs a few KiB. The pages below the caller's frame (and a margin for the
// call that follows) hold nothing of use, so they are handed back: they stay
// committed and come back as needed. On Windows, where only the pages in use
// are committed, the range is empty and nothing happens.
__attribute__((noinline)) void ReleaseUnusedStack() {
  constexpr ULONG_PTR kPageSize = 4096;
  constexpr ULONG_PTR kMargin = 4 * kPageSize;
  const auto lowest = reinterpret_cast<ULONG_PTR>(ThreadInformationBlock()->StackLimit);
  char frame = 0;
  const ULONG_PTR below = (reinterpret_cast<ULONG_PTR>(&frame) & ~(kPageSize - 1)) - kMargin;
  if (below > lowest) ::VirtualAlloc(reinterpret_cast<void*>(lowest), below - lowest, MEM_RESET, PAGE_NOACCESS);
}

// Pumps the thread's messages (which is where Windows calls the hook) and
// looks at the hook at every tick of a thread timer, until WM_QUIT.
void PumpAndWatch(WatchedHook& hook) {
  const UINT_PTR timer = ::SetTimer(nullptr, 0, kWatchIntervalMs, nullptr);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == WM_TIMER && msg.wParam == timer) {
      hook.Look();
#ifdef HOOKLIB_TESTING
    } else if (msg.hwnd == nullptr && msg.message == kDropHookMessage) {
      hook.Drop();
      ::SetEvent(reinterpret_cast<HANDLE>(msg.lParam));
#endif
    } else {
      ::DispatchMessageW(&msg);
    }
  }
  if (timer) ::KillTimer(nullptr, timer);
}

// The thread holds a reference of its own to the library, so the code it
// runs stays mapped even if the library is freed while enabled.
DWORD WINAPI HookThreadMain(void* param) {
  ReleaseUnusedStack();
  auto* start = static_cast<ThreadStart*>(param);
  HMODULE module = start->module;
  {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before Stop can post to it
    WatchedHook hook(*start);
    start->installed = static_cast<bool>(hook);
    ::SetEvent(start->ready);  // `start` belongs to Install and is gone after this
    if (hook) PumpAndWatch(hook);
  }
  ::FreeLibraryAndExitThread(module, 0);
}

}  // namespace

bool LowLevelHook::CreateBlock(const char* name, DWORD size) {
  if (mapping_) return false;
  mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name));
  if (mapping_) view_.reset(::MapViewOfFile(mapping_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  if (!view_) mapping_.reset();
  return static_cast<bool>(view_);
}

bool LowLevelHook::Install(int hookId, HOOKPROC proc, Watched watched) {
  if (thread_) return false;
  HMODULE module = nullptr;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&HookThreadMain),
                            &module))
    return false;
  ui::KernelHandle ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ThreadStart start{hookId, proc, module, watched, ready.get(), false};
  if (ready) thread_.reset(::CreateThread(nullptr, 0, &HookThreadMain, &start, 0, &threadId_));
  if (!thread_) {
    ::FreeLibrary(module);
    return false;
  }
  const HANDLE waitFor[] = {ready.get(), thread_.get()};
  ::WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
  if (!start.installed) {
    ::WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
    threadId_ = 0;
  }
  return start.installed;
}

void LowLevelHook::Stop() {
  if (thread_) {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    ::WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
    threadId_ = 0;
  }
  view_.reset();
  mapping_.reset();
}

#ifdef HOOKLIB_TESTING
bool LowLevelHook::DropHookForTest() {
  if (!thread_) return false;
  ui::KernelHandle dropped(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!dropped || !::PostThreadMessageW(threadId_, kDropHookMessage, 0, reinterpret_cast<LPARAM>(dropped.get())))
    return false;
  return ::WaitForSingleObject(dropped.get(), INFINITE) == WAIT_OBJECT_0;
}
#endif

}  // namespace hooklib
