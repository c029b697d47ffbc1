// IdleZarep: one hidden instance per logon that reminds the person at the
// computer to rest after long stretches of use.
#include "Main.h"

#include <windows.h>

#include "InstanceMarker.h"
#include "Registration.h"
#include "ui/Application.h"
#include "ui/Handles.h"

namespace {

// The last error of creating the marker. A copy started with other rights
// (as administrator) holds a marker that this one may not open: that is a
// running copy too.
bool AnotherCopyRuns(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED; }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The name alone marks a running copy. The handle is deliberately not
  // kept, so nothing ever closes it: the name lasts until the process has
  // ended, when the system closes it.
  ::CreateMutexA(nullptr, FALSE, idlezarep::kInstanceMarker);
  if (AnotherCopyRuns(::GetLastError())) return 0;

  // One apartment for the GUI thread's whole life: the popups' accessible
  // objects live in it, and screen readers call them through it.
  const ui::ComApartment apartment;
  idlezarep::RegisterProgramClasses();
  ui::Application& app = ui::Application::Instance();
  app.Initialize();
  app.CreateForm<idlezarep::TFmIdleZarep>();
  app.SetShowMainForm(false);
  app.Run();
  return 0;
}
