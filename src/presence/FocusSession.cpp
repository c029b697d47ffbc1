#include "FocusSession.h"

#include "ui/Handles.h"
#include "ui/SystemLibrary.h"

namespace idlezarep {

const WindowsRuntimeEntries& CombaseEntries() {
  static const WindowsRuntimeEntries entries = [] {
    WindowsRuntimeEntries found;
    // Windows 8 and later; on Windows 10 and 11 it is loaded with ole32 anyway.
    HMODULE combase = ui::LoadSystemLibrary(L"combase.dll");
    found.createStringReference =
        ui::SystemProc<decltype(found.createStringReference)>(combase, "WindowsCreateStringReference");
    found.getActivationFactory =
        ui::SystemProc<decltype(found.getActivationFactory)>(combase, "RoGetActivationFactory");
    return found;
  }();
  return entries;
}

FocusSessionReading ReadFocusSession(const WindowsRuntimeEntries& entries) {
  FocusSessionReading reading;
  const auto fail = [&reading](const char* call, HRESULT result) {
    reading.failed = call;
    reading.result = result;
    return reading;
  };
  if (!entries.createStringReference) return fail("WindowsCreateStringReference", kEntryMissing);
  if (!entries.getActivationFactory) return fail("RoGetActivationFactory", kEntryMissing);
  // Whatever apartment the thread is in; one without COM gets one for the call.
  const ui::ComApartment apartment;
  if (!apartment.ready()) return fail("CoInitializeEx", E_FAIL);

  HSTRING_HEADER header{};
  HSTRING name = nullptr;
  HRESULT result = entries.createStringReference(focus::kClassName, ARRAYSIZE(focus::kClassName) - 1, &header, &name);
  if (FAILED(result)) return fail("WindowsCreateStringReference", result);
  ui::ComRef<focus::IFocusSessionManagerStatics> statics;
  result = entries.getActivationFactory(name, focus::kStaticsId, statics.putVoid());
  if (FAILED(result) || !statics) return fail("RoGetActivationFactory", FAILED(result) ? result : E_POINTER);
  reading.available = true;

  boolean supported = 0;
  result = statics->get_IsSupported(&supported);
  if (FAILED(result)) return fail("IsSupported", result);
  reading.supported = supported != 0;
  // Not supported: Windows cannot tell here, which says nothing either way.
  if (!reading.supported) return reading;

  ui::ComRef<focus::IFocusSessionManager> manager;
  result = statics->GetDefault(manager.put());
  if (FAILED(result) || !manager) return fail("GetDefault", FAILED(result) ? result : E_POINTER);
  boolean active = 0;
  result = manager->get_IsFocusActive(&active);
  if (FAILED(result)) return fail("IsFocusActive", result);
  reading.active = active != 0;
  reading.answer = reading.active ? QuietAnswer::Quiet : QuietAnswer::NotQuiet;
  return reading;
}

FocusSessionReading ReadFocusSession() { return ReadFocusSession(CombaseEntries()); }

}  // namespace idlezarep
