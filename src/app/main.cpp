// IdleZarep: one hidden instance per logon that reminds the person at the
// computer to rest after long stretches of use.
#include <windows.h>

#include "Main.h"
#include "Registration.h"
#include "ui/Application.h"
#include "ui/Handles.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The name alone marks a running copy; the handle stays open until the process ends.
  ui::KernelHandle instanceMarker(::CreateMutexA(nullptr, FALSE, "Orvanta-Falvox"));
  if (::GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  idlezarep::RegisterProgramClasses();
  ui::Application& app = ui::Application::Instance();
  app.Initialize();
  app.CreateForm<idlezarep::TFmIdleZarep>();
  app.SetShowMainForm(false);
  app.Run();
  return 0;
}
