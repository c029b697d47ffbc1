#pragma once
// Windows 11's Focus sessions, as Windows.UI.Shell.FocusSessionManager
// tells them (documented; Windows 11 builds of 2023 and later). The Windows
// Runtime is reached through combase, looked up at run time, so Windows 7
// and a Windows without the class simply lack this source; the interfaces
// are declared here by hand, as the Windows SDK's windows.ui.shell.h
// declares them, since MinGW-w64's headers do not have them.
#include <windows.h>
#include <hstring.h>
#include <inspectable.h>

#include "WindowsQuietRule.h"

namespace idlezarep {

namespace focus {

// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): COM interfaces, freed by Release
struct IFocusSessionManager : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE get_IsFocusActive(boolean* value) = 0;
  // Further methods (GetSession, TryStartFocusSession, DeactivateFocus, the
  // IsFocusActiveChanged event) are never called: the order above is all
  // that the calls made here depend on.
};

struct IFocusSessionManagerStatics : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE GetDefault(IFocusSessionManager** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSupported(boolean* value) = 0;
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)

// {E7FFBAA9-D8BE-5DBF-BAC6-49364842E37E}
inline constexpr IID kManagerId = {0xe7ffbaa9, 0xd8be, 0x5dbf, {0xba, 0xc6, 0x49, 0x36, 0x48, 0x42, 0xe3, 0x7e}};
// {834DF764-CB9A-5D0A-AA9F-73DF4F249395}
inline constexpr IID kStaticsId = {0x834df764, 0xcb9a, 0x5d0a, {0xaa, 0x9f, 0x73, 0xdf, 0x4f, 0x24, 0x93, 0x95}};
inline constexpr wchar_t kClassName[] = L"Windows.UI.Shell.FocusSessionManager";

}  // namespace focus

// combase's functions that this source calls; null where missing.
struct WindowsRuntimeEntries {
  HRESULT(WINAPI* createStringReference)(PCWSTR text, UINT32 length, HSTRING_HEADER* header, HSTRING* string) = nullptr;
  HRESULT(WINAPI* getActivationFactory)(HSTRING className, REFIID iid, void** factory) = nullptr;
};

// combase's own, looked up the first time (combase is loaded then).
const WindowsRuntimeEntries& CombaseEntries();

// A reading's result where combase lacks the function named as failed
// (HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)).
inline constexpr HRESULT kEntryMissing = static_cast<HRESULT>(0x8007007F);

// One reading, raw and judged.
struct FocusSessionReading {
  bool available = false;        // the class's factory exists
  const char* failed = nullptr;  // the call that failed, if one did
  HRESULT result = S_OK;         // its result
  bool supported = false;        // IsSupported
  bool active = false;           // IsFocusActive
  QuietAnswer answer = QuietAnswer::Unknown;
};

// Asks through `entries`: Quiet while a Focus session runs, NotQuiet when
// none does, Unknown where the class is missing, says it is not supported
// on this device, or a call fails. Every object is released before it
// returns. The manager is agile and lives in either kind of apartment (its
// metadata says so), so it is asked directly on the calling thread: in the
// program that is the window thread, in its single-threaded apartment. A
// seam: tests stand in combase.
FocusSessionReading ReadFocusSession(const WindowsRuntimeEntries& entries);

// The same through combase's own functions.
FocusSessionReading ReadFocusSession();

}  // namespace idlezarep
