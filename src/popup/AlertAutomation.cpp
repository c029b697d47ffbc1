#include "AlertAutomation.h"

#include <utility>

#include "ComGuard.h"
#include "ui/SystemCom.h"
#include "ui/SystemLibrary.h"

namespace idlezarep {

UiaFunctions& Uia() {
  static UiaFunctions functions = [] {
    UiaFunctions found;
    // Kept for the life of the process, deliberately: see the header.
    const HMODULE core = ui::LoadSystemLibrary(L"uiautomationcore.dll");
    found.returnRawElementProvider =
        ui::SystemProc<UiaFunctions::ReturnRawElementProvider>(core, "UiaReturnRawElementProvider");
    found.hostProviderFromHwnd = ui::SystemProc<UiaFunctions::HostProviderFromHwnd>(core, "UiaHostProviderFromHwnd");
    found.disconnectProvider = ui::SystemProc<UiaFunctions::DisconnectProvider>(core, "UiaDisconnectProvider");
    found.raiseAutomationEvent = ui::SystemProc<UiaFunctions::RaiseAutomationEvent>(core, "UiaRaiseAutomationEvent");
    found.raiseNotificationEvent =
        ui::SystemProc<UiaFunctions::RaiseNotificationEvent>(core, "UiaRaiseNotificationEvent");
    return found;
  }();
  return functions;
}

AlertAutomationProvider::AlertAutomationProvider(HWND window, std::wstring name, std::function<void()> close,
                                                 std::function<bool()> closing)
    : window_(window), name_(std::move(name)), close_(std::move(close)), closing_(std::move(closing)) {
  ui::detail::CountOpened(ui::HandleKind::ComObject);
}

AlertAutomationProvider::~AlertAutomationProvider() { ui::detail::CountClosed(ui::HandleKind::ComObject); }

void AlertAutomationProvider::Disconnect() {
  window_ = nullptr;
  close_ = nullptr;
  closing_ = nullptr;
}

HRESULT AlertAutomationProvider::QueryInterface(REFIID iid, void** object) {
  return Guarded([&] {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == kIidRawElementProviderSimple) {
      *object = static_cast<IRawElementProviderSimple*>(this);
    } else if (iid == kIidWindowProvider) {
      *object = static_cast<IWindowProvider*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  });
}

ULONG AlertAutomationProvider::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

ULONG AlertAutomationProvider::Release() {
  const LONG left = ::InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// The answers below that only write a constant (Answer) cannot throw.

HRESULT AlertAutomationProvider::get_ProviderOptions(ProviderOptions* options) {
  // Called on the popup's own thread, through COM, like its window procedure.
  return Answer(options,
                static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading));
}

HRESULT AlertAutomationProvider::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
  return Guarded([&] {
    if (!provider) return E_POINTER;
    *provider = nullptr;
    if (!window_) return kUiaElementNotAvailable;
    if (pattern == kWindowPattern) {
      *provider = static_cast<IWindowProvider*>(this);
      AddRef();
    }
    return S_OK;
  });
}

HRESULT AlertAutomationProvider::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  return Guarded([&] {
    if (!value) return E_POINTER;
    ui::VariantInit(value);
    if (!window_) return kUiaElementNotAvailable;
    switch (property) {
      case kNameProperty:
        value->bstrVal = ui::SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
        if (!value->bstrVal) return E_OUTOFMEMORY;
        value->vt = VT_BSTR;
        break;
      case kControlTypeProperty:
        value->vt = VT_I4;
        value->lVal = kWindowControlType;
        break;
      // An alert's setting, for readers that ask. On its own it makes
      // nobody speak: only a live region's change event would, and the
      // popup raises none (its events are in PopupAnnouncer).
      case kLiveSettingProperty:
        value->vt = VT_I4;
        value->lVal = kLiveSettingAssertive;
        break;
      default:
        break;  // VT_EMPTY: the host window's provider answers
    }
    return S_OK;
  });
}

HRESULT AlertAutomationProvider::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  return Guarded([&] {
    if (!host) return E_POINTER;
    *host = nullptr;
    if (!window_) return kUiaElementNotAvailable;
    const auto hostFromHwnd = Uia().hostProviderFromHwnd;
    return hostFromHwnd ? hostFromHwnd(window_, host) : S_OK;
  });
}

// The Window pattern. The popup is always shown normally, never maximised
// or minimised; closing it is dismissing it, as a click on it does.

HRESULT AlertAutomationProvider::SetVisualState(WindowVisualState state) {
  return Guarded([&] {
    if (!window_) return kUiaElementNotAvailable;
    return state == WindowVisualState_Normal ? S_OK : kUiaInvalidOperation;
  });
}

HRESULT AlertAutomationProvider::Close() {
  // Dismissing starts a timer, which can fail.
  return Guarded([&] {
    if (!window_) return kUiaElementNotAvailable;
    if (close_) close_();
    return S_OK;
  });
}

HRESULT AlertAutomationProvider::WaitForInputIdle(int, BOOL* idle) {
  // Asked on the popup's own thread, which is idle as it answers.
  return Answer(idle, TRUE);
}

HRESULT AlertAutomationProvider::get_CanMaximize(BOOL* value) { return Answer(value, FALSE); }
HRESULT AlertAutomationProvider::get_CanMinimize(BOOL* value) { return Answer(value, FALSE); }
HRESULT AlertAutomationProvider::get_IsModal(BOOL* value) { return Answer(value, FALSE); }
HRESULT AlertAutomationProvider::get_WindowVisualState(WindowVisualState* value) {
  return Answer(value, WindowVisualState_Normal);
}
HRESULT AlertAutomationProvider::get_WindowInteractionState(WindowInteractionState* value) {
  return Guarded([&] {
    const bool closing = closing_ && closing_();
    return Answer(value, closing ? WindowInteractionState_Closing : WindowInteractionState_ReadyForUserInteraction);
  });
}
HRESULT AlertAutomationProvider::get_IsTopmost(BOOL* value) { return Answer(value, TRUE); }

}  // namespace idlezarep
