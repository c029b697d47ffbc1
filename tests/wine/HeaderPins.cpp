// The identifiers the program spells out itself (UI Automation's ids and
// errors, the interfaces it answers for, the display's power settings),
// pinned at compile time against MinGW-w64's headers wherever those declare
// them: a wrong digit fails the build. (UIA_SystemAlertEventId, the Window
// control type, the live setting's values, the notification values and
// IWindowProvider's id are not in those headers.)
#include <windows.h>
#include <oleacc.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>
// UIAutomationCoreApi.h names a parameter `new`, which C++ does not allow.
#define new new_value
#include <uiautomationcoreapi.h>
#undef new

#include "popup/AlertAccessible.h"
#include "popup/AlertAutomation.h"
#include "presence/DisplayNotifications.h"

namespace {

constexpr bool Same(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

using namespace idlezarep;

static_assert(Same(kSessionDisplayStatus, header::GUID_SESSION_DISPLAY_STATUS));
static_assert(Same(kConsoleDisplayState, header::GUID_CONSOLE_DISPLAY_STATE));
static_assert(Same(kIidRawElementProviderSimple, header::IID_IRawElementProviderSimple));
static_assert(Same(kIidAccessible, header::IID_IAccessible));
static_assert(kWindowPattern == UIA_WindowPatternId);
static_assert(kNameProperty == UIA_NamePropertyId);
static_assert(kControlTypeProperty == UIA_ControlTypePropertyId);
static_assert(kLiveSettingProperty == UIA_LiveSettingPropertyId);
static_assert(kUiaRootObjectId == UiaRootObjectId);
static_assert(kUiaElementNotAvailable == static_cast<HRESULT>(UIA_E_ELEMENTNOTAVAILABLE));
static_assert(kUiaInvalidOperation == static_cast<HRESULT>(UIA_E_INVALIDOPERATION));

}  // namespace
