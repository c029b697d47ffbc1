// A stand-in hook library for the tests. It creates no block and sees no
// input (the test's driver plays that part); it logs every call. Built as
//   FakeMouse.dll and FakeKeyboard.dll (the family's exports),
//   FakeMouseNoDisable.dll and FakeKeyboardNoDisable.dll (no disable export),
//   FakeMouseEnableFails.dll and FakeKeyboardEnableFails.dll (enable returns 0),
//   FakeMouseEnableFailsOnce.dll and FakeKeyboardEnableFailsOnce.dll (the
//   first enable in the log returns 0, every later one works, also after
//   the library was unloaded and loaded again).
#include <windows.h>

#include "FakeHookLog.h"
#include "hooks/HookContract.h"
#include "ui/Handles.h"

namespace {

HWND enabledWindow = nullptr;

void Record(fakehook::Entry entry) {
  entry.library = FAKE_ID;
  ui::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_WRITE, FALSE, fakehook::kLogName));
  if (!mapping) return;
  ui::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0));
  auto* log = static_cast<fakehook::Log*>(view.get());
  if (log && log->count < 64) log->entries[log->count++] = entry;
}

// FAKE_ENABLE_RESULT -1: fails once, then works.
BOOL EnableResult() {
  if (FAKE_ENABLE_RESULT >= 0) return FAKE_ENABLE_RESULT;
  ui::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, fakehook::kLogName));
  if (!mapping) return FALSE;
  ui::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
  const auto* log = static_cast<const fakehook::Log*>(view.get());
  if (!log) return FALSE;
  for (std::int32_t index = 0; index < log->count && index < 64; ++index)
    if (log->entries[index].library == FAKE_ID && log->entries[index].call == fakehook::Call::Enable) return TRUE;
  return FALSE;
}

#if FAKE_KEYBOARD
constexpr const char* kBlockName = idlezarep::KeyboardMappingName;
#else
constexpr const char* kBlockName = idlezarep::MouseMappingName;
#endif

[[maybe_unused]] fakehook::Entry DisableEntry() {
  ui::KernelHandle block(::OpenFileMappingA(FILE_MAP_READ, FALSE, kBlockName));
  return {
      .call = fakehook::Call::Disable, .windowAlive = ::IsWindow(enabledWindow) ? 1 : 0, .blockOpen = block ? 1 : 0};
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Record({.call = fakehook::Call::Loaded});
  if (reason == DLL_PROCESS_DETACH) Record({.call = fakehook::Call::Unloaded});
  return TRUE;
}

#if FAKE_KEYBOARD
extern "C" BOOL __stdcall EnableKeyboardHook(HWND window) {
  enabledWindow = window;
  const BOOL result = EnableResult();
  Record({.call = fakehook::Call::Enable, .window = reinterpret_cast<std::uintptr_t>(window)});
  return result;
}
#if FAKE_HAS_DISABLE
extern "C" BOOL __stdcall DisableKeyboardHook() {
  Record(DisableEntry());
  return TRUE;
}
#endif
#else
extern "C" BOOL __stdcall EnableMouseHook(HWND window, BOOL block) {
  enabledWindow = window;
  const BOOL result = EnableResult();
  Record({.call = fakehook::Call::Enable, .window = reinterpret_cast<std::uintptr_t>(window), .block = block});
  return result;
}
#if FAKE_HAS_DISABLE
extern "C" BOOL __stdcall DisableMouseHook() {
  Record(DisableEntry());
  return TRUE;
}
#endif
#endif
