#include "SystemCom.h"

#include <oleacc.h>

#include "SystemLibrary.h"

namespace ui {
namespace {

HMODULE Ole32() {
  static const HMODULE module = LoadSystemLibrary(L"ole32.dll");
  return module;
}
HMODULE OleAut32() {
  static const HMODULE module = LoadSystemLibrary(L"oleaut32.dll");
  return module;
}
HMODULE OleAcc() {
  static const HMODULE module = LoadSystemLibrary(L"oleacc.dll");
  return module;
}

const HRESULT kNotLoaded = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);

}  // namespace

// Each function looks its export up once; the library stays loaded.

HRESULT CoInitializeEx(void* reserved, DWORD model) {
  static const auto proc = SystemProc<decltype(&::CoInitializeEx)>(Ole32(), "CoInitializeEx");
  return proc ? proc(reserved, model) : kNotLoaded;
}

void CoUninitialize() {
  static const auto proc = SystemProc<decltype(&::CoUninitialize)>(Ole32(), "CoUninitialize");
  if (proc) proc();
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  static const auto proc = SystemProc<decltype(&::CoCreateInstance)>(Ole32(), "CoCreateInstance");
  if (proc) return proc(clsid, outer, context, iid, object);
  *object = nullptr;
  return kNotLoaded;
}

HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler) {
  static const auto proc =
      SystemProc<decltype(&::CoCreateFreeThreadedMarshaler)>(Ole32(), "CoCreateFreeThreadedMarshaler");
  if (proc) return proc(outer, marshaler);
  *marshaler = nullptr;
  return kNotLoaded;
}

HRESULT CoDisconnectObject(IUnknown* object, DWORD reserved) {
  static const auto proc = SystemProc<decltype(&::CoDisconnectObject)>(Ole32(), "CoDisconnectObject");
  return proc ? proc(object, reserved) : kNotLoaded;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  static const auto proc = SystemProc<decltype(&::SysAllocStringLen)>(OleAut32(), "SysAllocStringLen");
  return proc ? proc(text, length) : nullptr;
}

void SysFreeString(BSTR text) {
  static const auto proc = SystemProc<decltype(&::SysFreeString)>(OleAut32(), "SysFreeString");
  // Without oleaut32 there is no string to free: none could be made.
  if (proc) proc(text);
}

void VariantInit(VARIANT* value) {
  static const auto proc = SystemProc<decltype(&::VariantInit)>(OleAut32(), "VariantInit");
  if (proc) {
    proc(value);
  } else {
    value->vt = VT_EMPTY;
  }
}

HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object) {
  static const auto proc = SystemProc<decltype(&::CreateStdAccessibleObject)>(OleAcc(), "CreateStdAccessibleObject");
  if (proc) return proc(window, objectId, iid, object);
  *object = nullptr;
  return kNotLoaded;
}

LRESULT LresultFromObject(REFIID iid, WPARAM flags, IUnknown* object) {
  static const auto proc = SystemProc<decltype(&::LresultFromObject)>(OleAcc(), "LresultFromObject");
  return proc ? proc(iid, flags, object) : static_cast<LRESULT>(kNotLoaded);
}

}  // namespace ui
