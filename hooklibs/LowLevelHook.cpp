#include "LowLevelHook.h"

#ifdef HOOKLIB_TESTING
#include <cwchar>
#include <string>
#endif

#include "BlockSecurity.h"
#include "hooks/BlockCheck.h"

namespace hooklib {
namespace {

#ifdef HOOKLIB_TESTING
// Thread message: take the hook away unseen; lParam is an event to set after.
constexpr UINT kDropHookMessage = WM_APP + 1;
#endif

struct ThreadStart {
  int hookId;
  HOOKPROC proc;
  HMODULE module;
  HANDLE ready;
  bool installed;
};

// The hook, installed on the thread that runs this and removed with it.
class InstalledHook {
 public:
  explicit InstalledHook(const ThreadStart& start)
      : hook_(::SetWindowsHookExW(start.hookId, start.proc, start.module, 0)) {}
  ~InstalledHook() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
  }
  InstalledHook(const InstalledHook&) = delete;
  InstalledHook& operator=(const InstalledHook&) = delete;
  explicit operator bool() const { return hook_ != nullptr; }

#ifdef HOOKLIB_TESTING
  // Removes the hook but keeps its handle, as Windows leaves it.
  void Drop() { ::UnhookWindowsHookEx(hook_); }
#endif

 private:
  HHOOK hook_;
};

// Wine names itself through an export of its ntdll; Windows has none.
bool RunningOnWine() {
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// GCC takes the segment read in NtCurrentTeb for an access out of bounds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
const NT_TIB* ThreadInformationBlock() { return reinterpret_cast<const NT_TIB*>(::NtCurrentTeb()); }
#pragma GCC diagnostic pop

// Wine clears the top 960 KiB of every new thread's stack before the thread
// starts, which leaves all of it resident for the thread's life; this thread
// needs a few KiB. The pages below the caller's frame (and a margin for the
// call that follows) hold nothing of use, so they are handed back: they stay
// committed and come back as needed. Windows commits only the pages in use,
// so this runs under Wine alone.
__attribute__((noinline)) void ReleaseUnusedStack() {
  constexpr ULONG_PTR kPageSize = 4096;
  constexpr ULONG_PTR kMargin = 4 * kPageSize;
  const auto lowest = reinterpret_cast<ULONG_PTR>(ThreadInformationBlock()->StackLimit);
  char frame = 0;
  const ULONG_PTR below = (reinterpret_cast<ULONG_PTR>(&frame) & ~(kPageSize - 1)) - kMargin;
  if (below > lowest) ::VirtualAlloc(reinterpret_cast<void*>(lowest), below - lowest, MEM_RESET, PAGE_NOACCESS);
}

// Pumps the thread's messages, which is where Windows calls the hook, until
// WM_QUIT. Nothing else wakes the thread.
void Pump([[maybe_unused]] InstalledHook& hook) {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
#ifdef HOOKLIB_TESTING
    if (msg.hwnd == nullptr && msg.message == kDropHookMessage) {
      hook.Drop();
      ::SetEvent(reinterpret_cast<HANDLE>(msg.lParam));
      continue;
    }
#endif
    ::DispatchMessageW(&msg);
  }
}

// The thread holds a reference of its own to the library, so the code it
// runs stays mapped even if the library is freed while enabled.
DWORD WINAPI HookThreadMain(void* param) {
  if (RunningOnWine()) ReleaseUnusedStack();
  auto* start = static_cast<ThreadStart*>(param);
  HMODULE module = start->module;
  {
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before Stop can post to it
    InstalledHook hook(*start);
    start->installed = static_cast<bool>(hook);
    ::SetEvent(start->ready);  // `start` belongs to Install and is gone after this
    if (hook) Pump(hook);
  }
  ::FreeLibraryAndExitThread(module, 0);
}

}  // namespace

bool LowLevelHook::CreateBlock(const char* name, DWORD size) {
  if (mapping_) return false;
  // With the integrity label first; where the system refuses it, with the
  // account's DACL alone. Never with the default security or a NULL DACL.
  for (const bool labelled : {true, false}) {
    const ui::LocalMemory security = BlockSecurity(labelled);
    if (!security) continue;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security.get(), FALSE};
    mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0, size, name));
    if (!mapping_) continue;
    // A block of that name made before keeps its own security, whatever
    // this call asked for: it is used only when it is the program's own (a
    // restart of the hooks while something still holds the block), never
    // one that another program made first.
    if (::GetLastError() == ERROR_ALREADY_EXISTS &&
        idlezarep::CheckBlock(mapping_.get()) != idlezarep::BlockVerdict::Ours) {
      mapping_.reset();
      return false;
    }
    break;
  }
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

#ifdef HOOKLIB_TESTING
bool LowLevelHook::DropHookForTest() {
  if (!thread_) return false;
  ui::KernelHandle dropped(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!dropped || !::PostThreadMessageW(threadId_, kDropHookMessage, 0, reinterpret_cast<LPARAM>(dropped.get())))
    return false;
  return ::WaitForSingleObject(dropped.get(), INFINITE) == WAIT_OBJECT_0;
}

bool EnableFailsForTest(const wchar_t* variable) {
  wchar_t text[16] = {};
  if (::GetEnvironmentVariableW(variable, text, 16) == 0) return false;
  const long left = std::wcstol(text, nullptr, 10);
  if (left <= 0) return false;
  ::SetEnvironmentVariableW(variable, std::to_wstring(left - 1).c_str());
  return true;
}
#endif

}  // namespace hooklib
