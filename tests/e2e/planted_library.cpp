// A stand-in for a library that someone plants beside the program (a ZIP
// unpacked into Downloads, say), built as oleacc.dll: it exports what the
// program used to import from oleacc, so that a program that takes it loads
// and starts, and it records that it was loaded, in a file beside itself
// named after it with ".loaded" added (oleacc.dll.loaded).
#include <windows.h>

namespace {

void RecordLoad(HMODULE self) {
  wchar_t path[MAX_PATH + 8];
  const DWORD length = ::GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  ::lstrcpyW(path + length, L".loaded");
  HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) RecordLoad(self);
  return TRUE;
}

extern "C" HRESULT WINAPI CreateStdAccessibleObject(HWND, LONG, REFIID, void** object) {
  *object = nullptr;
  return E_FAIL;
}

extern "C" LRESULT WINAPI LresultFromObject(REFIID, WPARAM, LPUNKNOWN) { return E_FAIL; }
