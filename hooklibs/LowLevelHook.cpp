#include "LowLevelHook.h"

namespace hooklib {
namespace {

struct ThreadStart {
  int hookId;
  HOOKPROC proc;
  HMODULE module;
  HANDLE ready;
  bool installed;
};

class HookHandle {
 public:
  explicit HookHandle(HHOOK hook) : hook_(hook) {}
  ~HookHandle() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
  }
  HookHandle(const HookHandle&) = delete;
  HookHandle& operator=(const HookHandle&) = delete;
  explicit operator bool() const { return hook_ != nullptr; }

 private:
  HHOOK hook_;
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

void PumpUntilQuit() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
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
    HookHandle hook(::SetWindowsHookExW(start->hookId, start->proc, module, 0));
    start->installed = static_cast<bool>(hook);
    ::SetEvent(start->ready);  // `start` belongs to Install and is gone after this
    if (hook) PumpUntilQuit();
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

bool LowLevelHook::Install(int hookId, HOOKPROC proc) {
  if (thread_) return false;
  HMODULE module = nullptr;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&HookThreadMain),
                            &module))
    return false;
  ui::KernelHandle ready(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ThreadStart start{hookId, proc, module, ready.get(), false};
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

}  // namespace hooklib
