#pragma once
// The popup's client area as Microsoft Active Accessibility sees it: an
// alert (ROLE_SYSTEM_ALERT) whose name is what the popup says. Everything
// else (place, state, parent, navigation) comes from the system's standard
// object for the window. It offers no late binding (IDispatch answers
// E_NOTIMPL). Screen readers may keep a reference after the window has
// gone: once disconnected, every IAccessible call answers
// RPC_E_DISCONNECTED and touches nothing of the window. No call lets an
// exception out: one that throws answers E_FAIL.
#include <windows.h>
#include <oleacc.h>

#include <string>

#include "ComGuard.h"
#include "ui/Handles.h"

namespace idlezarep {

// MinGW-w64's oleacc import library gives a jump thunk for IID_IAccessible, not the GUID.
inline constexpr IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

class AlertAccessible final : public IAccessible {
 public:
  // A new object with one reference, for the client area of `window`;
  // null when the system has no standard object for it.
  static AlertAccessible* Create(HWND window, std::wstring name);
  // The same over a standard object given (tests stand in their own).
  static AlertAccessible* Create(ui::ComRef<IAccessible> standard, std::wstring name);
  // Lets go of the window: later calls fail with RPC_E_DISCONNECTED.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argError) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  AlertAccessible(const AlertAccessible&) = delete;
  AlertAccessible& operator=(const AlertAccessible&) = delete;

 private:
  AlertAccessible(ui::ComRef<IAccessible> standard, std::wstring name);
  ~AlertAccessible();

  static bool IsSelf(const VARIANT& child);
  template <typename Method, typename... Args>
  HRESULT Forward(Method method, Args... args) {
    return Guarded([&] {
      if (!standard_) return RPC_E_DISCONNECTED;
      return (standard_.get()->*method)(args...);
    });
  }

  LONG references_ = 1;
  ui::ComRef<IAccessible> standard_;  // null once disconnected
  std::wstring name_;
};

}  // namespace idlezarep
