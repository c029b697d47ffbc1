#pragma once
// COM, OLE Automation and Active Accessibility, for the few places that use
// them: the popup's accessible objects, the microphone's and the camera's
// questions, the focus session. Their libraries (ole32, oleaut32, oleacc)
// are loaded from the system folder the first time one of these functions
// is called, never at start: oleacc is not one of Windows' known DLLs, so a
// static import would take an oleacc.dll from the program's folder first,
// and none of the three is needed while the program only counts.
// Each answers as the Windows function of its name; when its library or the
// function cannot be loaded, as that function does when it fails
// (HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND), a null string or interface).
#include <windows.h>
#include <oaidl.h>

namespace ui {

HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
HRESULT CoCreateFreeThreadedMarshaler(IUnknown* outer, IUnknown** marshaler);
HRESULT CoDisconnectObject(IUnknown* object, DWORD reserved);

BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
void VariantInit(VARIANT* value);

HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object);
LRESULT LresultFromObject(REFIID iid, WPARAM flags, IUnknown* object);

}  // namespace ui
