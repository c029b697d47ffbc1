#pragma once
// The popup as UI Automation sees it: a server-side provider for its window
// (a Window control, its name what the popup says, with the Window pattern, which a WS_POPUP window must offer for
// Narrator to take its notifications), and the functions of uiautomationcore.dll that the program needs, looked up at
// run time since older Windows lack some of them (UiaRaiseNotificationEvent came with Windows 10 1709).
#include <windows.h>
#include <uiautomationcore.h>

#include <functional>
#include <string>

#include "ui/Handles.h"

namespace idlezarep {

// From UIAutomationCoreApi.h, which MinGW-w64's C++ cannot include (a
// parameter there is named `new`) and which lacks the notification values.
inline constexpr LONG kUiaRootObjectId = -25;
inline constexpr HRESULT kUiaElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr HRESULT kUiaInvalidOperation = static_cast<HRESULT>(0x80131509);
inline constexpr int kNotificationKindOther = 4;
inline constexpr int kNotificationProcessingImportantAll = 0;
inline constexpr EVENTID kSystemAlertEvent = 20023;   // UIA_SystemAlertEventId
inline constexpr EVENTID kWindowClosedEvent = 20017;  // UIA_Window_WindowClosedEventId
inline constexpr PATTERNID kWindowPattern = 10009;    // UIA_WindowPatternId
// From UIAutomationClient.h and UIAutomationCore.h; the GUID is defined
// here so that nothing depends on an import library's data. (The Wine
// tests pin each value that MinGW-w64's headers declare against them.)
inline constexpr IID kIidRawElementProviderSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
inline constexpr PROPERTYID kNameProperty = 30005;
inline constexpr PROPERTYID kControlTypeProperty = 30003;
inline constexpr PROPERTYID kLiveSettingProperty = 30135;
inline constexpr int kWindowControlType = 50032;
inline constexpr int kLiveSettingAssertive = 2;

// The Window pattern (UIAutomationCore.h), which MinGW-w64's headers lack.
enum WindowVisualState {
  WindowVisualState_Normal = 0,
  WindowVisualState_Maximized = 1,
  WindowVisualState_Minimized = 2
};
enum WindowInteractionState {
  WindowInteractionState_Running = 0,
  WindowInteractionState_Closing = 1,
  WindowInteractionState_ReadyForUserInteraction = 2,
  WindowInteractionState_BlockedByModalWindow = 3,
  WindowInteractionState_NotResponding = 4
};
inline constexpr IID kIidWindowProvider = {
    0x987df77b, 0xdb06, 0x4d77, {0x8f, 0x8a, 0x86, 0xa9, 0xc3, 0xbb, 0x90, 0xb9}};
// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): a COM interface, freed by Release
struct IWindowProvider : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetVisualState(WindowVisualState state) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE WaitForInputIdle(int milliseconds, BOOL* idle) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsModal(BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WindowVisualState(WindowVisualState* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WindowInteractionState(WindowInteractionState* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL* value) = 0;
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)

struct UiaFunctions {
  using ReturnRawElementProvider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
  using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
  using DisconnectProvider = HRESULT(WINAPI*)(IRawElementProviderSimple*);
  using RaiseAutomationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, EVENTID);
  using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int kind, int processing,
                                                  BSTR displayString, BSTR activityId);
  ReturnRawElementProvider returnRawElementProvider = nullptr;
  HostProviderFromHwnd hostProviderFromHwnd = nullptr;
  DisconnectProvider disconnectProvider = nullptr;
  RaiseAutomationEvent raiseAutomationEvent = nullptr;
  RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

// The functions this Windows has; any of them may be null. uiautomationcore
// is loaded once, on first use, from the system folder, and stays: UI
// Automation runs threads of its own in it. Tests may replace entries (and
// must put them back).
UiaFunctions& Uia();

class AlertAutomationProvider final : public IRawElementProviderSimple, public IWindowProvider {
 public:
  // A new provider with one reference, for `window`; `close` is what the
  // Window pattern's Close does, `closing` whether the window is going (its
  // interaction state). Every method answers E_FAIL where these, or
  // anything else, throw.
  AlertAutomationProvider(HWND window, std::wstring name, std::function<void()> close, std::function<bool()> closing);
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
  // IWindowProvider: a top-most window that is neither modal nor resizable.
  HRESULT STDMETHODCALLTYPE SetVisualState(WindowVisualState state) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE WaitForInputIdle(int milliseconds, BOOL* idle) override;
  HRESULT STDMETHODCALLTYPE get_CanMaximize(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_CanMinimize(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_IsModal(BOOL* value) override;
  HRESULT STDMETHODCALLTYPE get_WindowVisualState(WindowVisualState* value) override;
  HRESULT STDMETHODCALLTYPE get_WindowInteractionState(WindowInteractionState* value) override;
  HRESULT STDMETHODCALLTYPE get_IsTopmost(BOOL* value) override;

  AlertAutomationProvider(const AlertAutomationProvider&) = delete;
  AlertAutomationProvider& operator=(const AlertAutomationProvider&) = delete;

 private:
  ~AlertAutomationProvider();
  // Writes `answer` to `value` while the window is there.
  template <typename T>
  HRESULT Answer(T* value, T answer) const noexcept {
    if (!value) return E_POINTER;
    if (!window_) return kUiaElementNotAvailable;
    *value = answer;
    return S_OK;
  }

  LONG references_ = 1;
  HWND window_;  // null once disconnected
  std::wstring name_;
  std::function<void()> close_;
  std::function<bool()> closing_;
};

}  // namespace idlezarep
