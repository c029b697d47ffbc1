#pragma once
// The popup as UI Automation sees it: a server-side provider for its window
// (a Window control, its name what the popup says, announced assertively),
// and the functions of uiautomationcore.dll that the program needs, looked
// up at run time since older Windows lack some of them
// (UiaRaiseNotificationEvent came with Windows 10 1709).
#include <windows.h>
#include <uiautomationcore.h>

#include <string>

#include "ui/Handles.h"

namespace idlezarep {

// From UIAutomationCoreApi.h, which MinGW-w64's C++ cannot include (a
// parameter there is named `new`) and which lacks the notification values.
inline constexpr LONG kUiaRootObjectId = -25;
inline constexpr HRESULT kUiaElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr int kNotificationKindOther = 4;
inline constexpr int kNotificationProcessingImportantAll = 0;

struct UiaFunctions {
  using ReturnRawElementProvider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
  using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
  using DisconnectProvider = HRESULT(WINAPI*)(IRawElementProviderSimple*);
  using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int kind, int processing,
                                                  BSTR displayString, BSTR activityId);
  ReturnRawElementProvider returnRawElementProvider = nullptr;
  HostProviderFromHwnd hostProviderFromHwnd = nullptr;
  DisconnectProvider disconnectProvider = nullptr;
  RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

// The functions this Windows has; any of them may be null. uiautomationcore
// is loaded once, on first use, and stays: UI Automation runs threads of its
// own in it. Tests may replace entries (and must put them back).
UiaFunctions& Uia();

class AlertAutomationProvider final : public IRawElementProviderSimple {
 public:
  // A new provider with one reference, for `window`.
  AlertAutomationProvider(HWND window, std::wstring name);
  // Lets go of the window: later calls fail with UIA_E_ELEMENTNOTAVAILABLE.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

  AlertAutomationProvider(const AlertAutomationProvider&) = delete;
  AlertAutomationProvider& operator=(const AlertAutomationProvider&) = delete;

 private:
  ~AlertAutomationProvider();

  LONG references_ = 1;
  HWND window_;  // null once disconnected
  std::wstring name_;
};

}  // namespace idlezarep
