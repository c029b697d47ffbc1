#include "AlertAutomation.h"

#include <utility>

namespace idlezarep {
namespace {

// From UIAutomationClient.h and UIAutomationCore.h; the GUID is defined
// here so that nothing depends on an import library's data.
constexpr IID kIidRawElementProviderSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
constexpr PROPERTYID kNameProperty = 30005;
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr PROPERTYID kLiveSettingProperty = 30135;
constexpr int kWindowControlType = 50032;
constexpr int kLiveSettingAssertive = 2;

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

UiaFunctions& Uia() {
  static UiaFunctions functions = [] {
    UiaFunctions found;
    // Kept for the life of the process, deliberately: see the header.
    const HMODULE core = ::LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!core) return found;
    found.returnRawElementProvider =
        Lookup<UiaFunctions::ReturnRawElementProvider>(core, "UiaReturnRawElementProvider");
    found.hostProviderFromHwnd = Lookup<UiaFunctions::HostProviderFromHwnd>(core, "UiaHostProviderFromHwnd");
    found.disconnectProvider = Lookup<UiaFunctions::DisconnectProvider>(core, "UiaDisconnectProvider");
    found.raiseNotificationEvent = Lookup<UiaFunctions::RaiseNotificationEvent>(core, "UiaRaiseNotificationEvent");
    return found;
  }();
  return functions;
}

AlertAutomationProvider::AlertAutomationProvider(HWND window, std::wstring name)
    : window_(window), name_(std::move(name)) {
  ui::detail::CountOpened(ui::HandleKind::ComObject);
}

AlertAutomationProvider::~AlertAutomationProvider() { ui::detail::CountClosed(ui::HandleKind::ComObject); }

void AlertAutomationProvider::Disconnect() { window_ = nullptr; }

HRESULT AlertAutomationProvider::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == kIidRawElementProviderSimple) {
    *object = static_cast<IRawElementProviderSimple*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AlertAutomationProvider::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

ULONG AlertAutomationProvider::Release() {
  const LONG left = ::InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AlertAutomationProvider::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  // Called on the popup's own thread, through COM, like its window procedure.
  *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  return window_ ? S_OK : kUiaElementNotAvailable;
}

HRESULT AlertAutomationProvider::GetPatternProvider(PATTERNID, IUnknown** provider) {
  if (!provider) return E_POINTER;
  *provider = nullptr;
  return window_ ? S_OK : kUiaElementNotAvailable;
}

HRESULT AlertAutomationProvider::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (!value) return E_POINTER;
  ::VariantInit(value);
  if (!window_) return kUiaElementNotAvailable;
  switch (property) {
    case kNameProperty:
      value->bstrVal = ::SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
      if (!value->bstrVal) return E_OUTOFMEMORY;
      value->vt = VT_BSTR;
      break;
    case kControlTypeProperty:
      value->vt = VT_I4;
      value->lVal = kWindowControlType;
      break;
    case kLiveSettingProperty:
      value->vt = VT_I4;
      value->lVal = kLiveSettingAssertive;
      break;
    default:
      break;  // VT_EMPTY: the host window's provider answers
  }
  return S_OK;
}

HRESULT AlertAutomationProvider::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (!host) return E_POINTER;
  *host = nullptr;
  if (!window_) return kUiaElementNotAvailable;
  const auto hostFromHwnd = Uia().hostProviderFromHwnd;
  return hostFromHwnd ? hostFromHwnd(window_, host) : S_OK;
}

}  // namespace idlezarep
