#include "AlertAccessible.h"

#include <utility>

#include "ui/SystemCom.h"

namespace idlezarep {

AlertAccessible* AlertAccessible::Create(HWND window, std::wstring name) {
  ui::ComRef<IAccessible> standard;
  if (FAILED(ui::CreateStdAccessibleObject(window, OBJID_CLIENT, kIidAccessible,
                                           reinterpret_cast<void**>(standard.put()))))
    return nullptr;
  return Create(std::move(standard), std::move(name));
}

AlertAccessible* AlertAccessible::Create(ui::ComRef<IAccessible> standard, std::wstring name) {
  return new AlertAccessible(std::move(standard), std::move(name));
}

AlertAccessible::AlertAccessible(ui::ComRef<IAccessible> standard, std::wstring name)
    : standard_(std::move(standard)), name_(std::move(name)) {
  ui::detail::CountOpened(ui::HandleKind::ComObject);
}

AlertAccessible::~AlertAccessible() { ui::detail::CountClosed(ui::HandleKind::ComObject); }

void AlertAccessible::Disconnect() { standard_.reset(); }

bool AlertAccessible::IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT AlertAccessible::QueryInterface(REFIID iid, void** object) {
  return Guarded([&] {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kIidAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  });
}

ULONG AlertAccessible::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

ULONG AlertAccessible::Release() {
  const LONG left = ::InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// No type information and no late binding: a reader that asked the
// standard object through IDispatch would get answers that contradict
// ours, so IAccessible is the only way in. These only write constants and
// cannot throw.

HRESULT AlertAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT AlertAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT AlertAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AlertAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// What the alert says and what it is are its own; the rest is the standard
// object's, as long as the window is there.

HRESULT AlertAccessible::get_accParent(IDispatch** parent) { return Forward(&IAccessible::get_accParent, parent); }
HRESULT AlertAccessible::get_accChildCount(long* count) { return Forward(&IAccessible::get_accChildCount, count); }
HRESULT AlertAccessible::get_accChild(VARIANT child, IDispatch** object) {
  return Forward(&IAccessible::get_accChild, child, object);
}
HRESULT AlertAccessible::get_accValue(VARIANT child, BSTR* value) {
  return Forward(&IAccessible::get_accValue, child, value);
}
HRESULT AlertAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return Forward(&IAccessible::get_accDescription, child, description);
}
HRESULT AlertAccessible::get_accState(VARIANT child, VARIANT* state) {
  return Forward(&IAccessible::get_accState, child, state);
}
HRESULT AlertAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return Forward(&IAccessible::get_accHelp, child, help);
}
HRESULT AlertAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  return Forward(&IAccessible::get_accHelpTopic, file, child, topic);
}
HRESULT AlertAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return Forward(&IAccessible::get_accKeyboardShortcut, child, shortcut);
}
HRESULT AlertAccessible::get_accFocus(VARIANT* focus) { return Forward(&IAccessible::get_accFocus, focus); }
HRESULT AlertAccessible::get_accSelection(VARIANT* selection) {
  return Forward(&IAccessible::get_accSelection, selection);
}
HRESULT AlertAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  return Forward(&IAccessible::get_accDefaultAction, child, action);
}
HRESULT AlertAccessible::accSelect(long flags, VARIANT child) { return Forward(&IAccessible::accSelect, flags, child); }
HRESULT AlertAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  return Forward(&IAccessible::accLocation, left, top, width, height, child);
}
HRESULT AlertAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  return Forward(&IAccessible::accNavigate, direction, start, end);
}
HRESULT AlertAccessible::accHitTest(long x, long y, VARIANT* child) {
  return Forward(&IAccessible::accHitTest, x, y, child);
}
HRESULT AlertAccessible::accDoDefaultAction(VARIANT child) { return Forward(&IAccessible::accDoDefaultAction, child); }
HRESULT AlertAccessible::put_accName(VARIANT child, BSTR name) {
  return Forward(&IAccessible::put_accName, child, name);
}
HRESULT AlertAccessible::put_accValue(VARIANT child, BSTR value) {
  return Forward(&IAccessible::put_accValue, child, value);
}

HRESULT AlertAccessible::get_accName(VARIANT child, BSTR* name) {
  return Guarded([&] {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;  // the alert has no children of its own
    *name = ui::SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT AlertAccessible::get_accRole(VARIANT child, VARIANT* role) {
  return Guarded([&] {
    if (!role) return E_POINTER;
    ui::VariantInit(role);
    if (!standard_) return RPC_E_DISCONNECTED;
    if (!IsSelf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_ALERT;
    return S_OK;
  });
}

}  // namespace idlezarep
